#include "game/ui/PausePopup.h"

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Toggle.h"
#include "game/presentation/AudioManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

// A round switch whose picture says whether the sound is on.
Toggle& MakeSwitch(Node& parent, const char* name, const char* label, const char* icon, Vec2 position) {
  Image& image = ui::Picture(parent, name, ui::UiArt("button_round"), {130, 130}, position);
  Toggle& toggle = image.GetNode().AddComponent<Toggle>();
  ui::Label(image.GetNode(), "Label", label, 30, {220, 50}, {0, -100}, ui::CENTER, ui::INK, false);
  ui::Picture(image.GetNode(), "Icon", ui::Icon(icon), {80, 80}, {0, 6});
  // The cross sits on the icon's corner, so a switched-off switch still says what it is.
  ui::Picture(image.GetNode(), "Off", ui::Icon("cross"), {56, 56}, {32, -30});
  Ref<Node> node(&image.GetNode());
  toggle.onValueChanged.Subscribe([node](bool) {
    if (node) ui::Punch(*node);
  });
  return toggle;
}

}  // namespace

void PausePopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Paused", nullptr, {900, 640});
  panel = &frame;
  ui::MakeButton(frame, "Resume", ui::UiArt("button_green"), "Resume", {340, 120}, {0, 20}, [this] { Resume(); });
  ui::MakeButton(frame, "Quit", ui::UiArt("button_red"), "Quit", {340, 120}, {0, -130}, [this] { Quit(); });
  soundToggle = &MakeSwitch(frame, "Sounds", "Sounds", "sound", {-300, 60});
  musicToggle = &MakeSwitch(frame, "Music", "Music", "music", {300, 60});
  soundToggle->onValueChanged.Subscribe([this](bool off) { OnSoundsChanged(off); });
  musicToggle->onValueChanged.Subscribe([this](bool off) { OnMusicChanged(off); });
}

void PausePopup::Show() {
  PlayerData& player = PlayerData::Instance();
  soundToggle->SetIsOnWithoutNotify(player.SoundsOff());
  musicToggle->SetIsOnWithoutNotify(player.MusicOff());
  if (Node* off = soundToggle->GetNode().Find("Off")) off->SetActive(player.SoundsOff());
  if (Node* off = musicToggle->GetNode().Find("Off")) off->SetActive(player.MusicOff());
  AnimatedPopup::Show();
  isInit = true;
}

void PausePopup::Resume() {
  onResume();
  UIManager::Instance().ClosePopUp();
}

void PausePopup::Quit() {
  UIManager::Instance().ClosePopUp();
  onQuit();
}

void PausePopup::OnSoundsChanged(bool value) {
  if (!isInit) return;
  PlayerData::Instance().SetSoundsOff(value);
  if (Node* off = soundToggle->GetNode().Find("Off")) off->SetActive(value);
}

void PausePopup::OnMusicChanged(bool value) {
  if (!isInit) return;
  PlayerData::Instance().SetMusicOff(value);
  if (AudioManager* audio = UIManager::Instance().audioManager.Get()) audio->MuteMusic(value);
  if (Node* off = musicToggle->GetNode().Find("Off")) off->SetActive(value);
}

}  // namespace pawlish
