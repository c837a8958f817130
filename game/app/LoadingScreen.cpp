/*
 * Puts up the loading screen, loads the game behind it in steps spread over frames, and hands over
 * when the player presses Play. Build makes the nodes and wires the component; Update fills the
 * bar and runs a load step when the bar has caught up, until OnLoaded swaps the bar for the
 * button. Play fades the screen out and opens the main screen or resumes the first level. A flag
 * kept per game tells input code whether the screen is still up.
 */
#include "game/app/LoadingScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/app/LoadingScreenArt.h"
#include "game/app/MainScene.h"
#include "game/ui/URLOpener.h"
#include "game/level/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr Color BACKGROUND{1.f, 0.89f, 0.8f, 1};

// One per game, so each game has its own loading screen up from its start.
struct LoadingScreenUp {
  bool enabled = true;
};

bool& EnabledOf(Game& game) { return game.Singleton<LoadingScreenUp>().enabled; }

}  // namespace

LoadingScreen& LoadingScreen::Build(Node& parent) {
  Node& node = parent.AddChild("LoadingScreen");
  node.SetLayer(ScreenLayer::LOADING);  // nothing behind it may be seen or touched
  CanvasGroup& group = node.AddComponent<CanvasGroup>();

  Image& back = ui::Rect(node, "Background", {REFERENCE_WIDTH * 3, REFERENCE_HEIGHT * 3}).AddComponent<Image>();
  back.color = BACKGROUND;
  ui::Picture(node, "Floor", "art/salon/background.svg", {REFERENCE_WIDTH * 1.25f, REFERENCE_HEIGHT * 1.25f}, {0, -40})
      .color = {1, 1, 1, 0.35f};

  Image& plate = ui::Picture(node, "LogoPlate", ui::UiArt("panel"), {980, 230}, {0, 300});
  plate.preserveAspect = false;
  Text& title = ui::Label(node, "Title", "Pawlish", 210, {1400, 260}, {0, 290});
  title.GetNode().GetComponent<TextStyle>()->outlineWidth = 14;
  ui::Label(node, "Tagline", "The cosiest pet salon in town", 56, {1400, 80}, {0, 145});
  ui::Picture(node, "Dog", "art/pets/dog1.svg", {220, 200}, {-300, -100});
  ui::Picture(node, "Assistant", "art/assistant/assistant.svg", {130, 284}, {0, -60});
  ui::Picture(node, "Cat", "art/pets/cat1.svg", {220, 200}, {300, -100});

  Node& bar = ui::Rect(node, "ProgressBar", {760, 64}, {0, -285});
  Image& barBack = ui::Picture(bar, "Back", ui::UiArt("bar_back"), {760, 64});
  barBack.preserveAspect = false;
  Image& barFill = ui::Picture(bar, "Fill", ui::UiArt("bar_fill"), {760, 64});
  barFill.preserveAspect = false;
  barFill.fillMethod = FillMethod::Horizontal;
  barFill.fillAmount = 0.f;

  Button& play = ui::MakeButton(node, "PlayButton", ui::UiArt("button_green"), "Play", {380, 140}, {0, -285}, nullptr);

  Image& banner = ui::Picture(node, "TermsBanner", ui::UiArt("panel"), {1500, 150}, {0, 90}, ui::BOTTOM);
  banner.preserveAspect = false;
  ui::Label(banner.GetNode(), "Text", "By pressing Play you accept our", 40, {760, 70}, {-330, 0}, ui::CENTER,
            ui::INK, false);
  MakeLinkButton(banner.GetNode(), "Terms", "Terms", TERMS_URL, {300, 96}, {200, 0});
  MakeLinkButton(banner.GetNode(), "Privacy", "Privacy", PRIVACY_URL, {300, 96}, {540, 0});

  LoadingScreen& screen = node.AddComponent<LoadingScreen>();
  screen.fadingGroup = &group;
  screen.playButton = &play;
  screen.termsBanner = &banner.GetNode();
  // This is the fill image, not the bar itself: SetPlayEnabled hides the fill's parent, so the
  // fill must stay a direct child of the bar.
  screen.progressBar = &barFill;
  play.onClick.Subscribe([&screen] { screen.Play(); });
  // Must follow the assignments above: Init hides the button and shows the bar through these
  // fields, and skips what is still null.
  screen.Init();
  AnimateLoadingKeyArt(node);
  return screen;
}

bool LoadingScreen::Enabled() { return EnabledOf(Game::Current()); }

void LoadingScreen::SetEnabled(bool value) { EnabledOf(Game::Current()) = value; }

void LoadingScreen::Awake() {
  // The pointer is kept so that the fade's end and OnDestroy can clear this game's flag without
  // asking for the current game.
  enabled_ = &EnabledOf(Game::Current());
  *enabled_ = true;
}

void LoadingScreen::Init() {
  SetPlayEnabled(false);
  if (termsBanner && Game::HasCurrent())
    termsBanner->SetActive(!Game::Current().Prefs().HasKey(TermsConditionsPrivacyKey));
}

void LoadingScreen::SetPlayEnabled(bool value) {
  if (!playButton) return;
  playButton->interactable = value;
  playButton->GetNode().SetActive(value);
  // The bar makes way for the button.
  if (progressBar) progressBar->GetNode().Parent()->SetActive(!value);
}

// Does one piece of loading per call and sets stepProgress_, the mark the bar may fill to next.
// Returns true once nothing is left, and again on each later call.
bool LoadingScreen::LoadStep() {
  Game& game = Game::Current();
  switch (step_) {
    case 0:
      if (sceneToLoad != "MainScene") Log::Warning("loading: no scene \"" + sceneToLoad + "\"; loading MainScene");
      MainScene::Build(game);
      stepProgress_ = 0.6f;
      break;
    case 1:
      UIManager::Instance();
      stepProgress_ = 0.85f;
      break;
    default:
      stepProgress_ = 1.f;
      return true;
  }
  ++step_;
  return false;
}

void LoadingScreen::Update(float dt) {
  if (loaded_ || !Game::HasCurrent()) return;
  // Loading waits for the bar. With the bar at 0.85 the last LoadStep returns true and raises the
  // mark to 1, but progress_ is still short of 1, so the bar fills first and a later call
  // finishes.
  if (progress_ >= stepProgress_) {
    if (LoadStep() && progress_ >= 1.f) {
      OnLoaded();
      return;
    }
  }
  progress_ = std::min(stepProgress_, progress_ + BAR_SPEED * dt);
  if (progressBar) progressBar->fillAmount = progress_;
}

void LoadingScreen::OnLoaded() {
  loaded_ = true;
  // A player still on level 0 skips the main screen: the level is started now, muted and paused,
  // and Play only has to resume it.
  if (PlayerData::Instance().CurrentLevelIndex() == 0) {
    UIManager& ui = UIManager::Instance();
    if (ui.audioManager) ui.audioManager->MuteMusic(true);
    ui.GoToGameplay();
    GameManager::SetPause(true);
  }
  SetPlayEnabled(true);
}

void LoadingScreen::Play() {
  if (playing_ || !loaded_) return;
  playing_ = true;
  if (playButton) playButton->interactable = false;
  Game& game = Game::Current();
  Ref<Node> self(&GetNode());
  // The node may be destroyed before the fade ends, so this holds the flag's pointer and a checked
  // reference rather than the component.
  auto gone = [self, enabled = enabled_] {
    *enabled = false;
    if (!self) return;
    self->SetActive(false);
    self->Destroy();
  };
  if (fadingGroup) {
    // Touches pass through as soon as the fade starts, while Enabled() stays true until it
    // completes, so global taps and back are still ignored.
    fadingGroup->blocksRaycasts = false;
    game.Tweens().Fade(*fadingGroup, 0.f, FADE_SECONDS).OnComplete(gone);
  } else {
    gone();
  }
  UIManager& ui = UIManager::Instance();
  if (PlayerData::Instance().CurrentLevelIndex() != 0) {
    ui.ToMainScreen();
  } else {
    GameManager::SetPause(false);
    if (ui.audioManager) {
      // A player who switched music off keeps it off.
      ui.audioManager->MuteMusic(PlayerData::Instance().MusicOff());
      ui.audioManager->UpdateMusic(AudioManager::MusicState::Game);
    }
  }
  // Init looks for this key, so the terms banner stays hidden on later starts.
  game.Prefs().SetString(TermsConditionsPrivacyKey, ACCEPTED);
  if (termsBanner) termsBanner->SetActive(false);
}

void LoadingScreen::OnDestroy() { *enabled_ = false; }

}  // namespace pawlish
