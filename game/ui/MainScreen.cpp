/*
 * Builds the home screen in code, decides which buttons the player's level unlocks, and plays the
 * gift bar. Awake creates the widgets once and Show refreshes them. The gift bar waits: Show only
 * sets waitingForPopups_, and Update fills the bar once no popup is open. The end of that fill may
 * start AnimateGift, which blocks Play, opens the box and then frees Play again. If a tutorial
 * step is running at the first gift, the opening is parked in giftAfterLesson_ and Update resumes
 * it.
 */
#include "game/ui/MainScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"
#include "game/base/TutorialFlags.h"
#include "game/presentation/ButtonBlick.h"
#include "game/presentation/ScaleTween.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/AdsController.h"
#include "game/ui/ButtonGlow.h"
#include "game/ui/GiftsManager.h"
#include "game/ui/LivesView.h"
#include "game/ui/MainScreenMapView.h"
#include "game/ui/MainScreenUpgradesView.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/UIManager.h"
#include "game/ui/RewardAdIconView.h"
#include "game/ui/StarterPackIconView.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

const GameData& Config() { return GameDataManager::Instance().gameData; }

// A round side button with an icon and a caption under it.
Button& SideButton(Node& parent, const char* name, const char* icon, const char* caption, Vec2 position, Vec2 anchor,
                   std::function<void()> onClick) {
  Button& button = ui::MakeButton(parent, name, ui::UiArt("button_round"), "", {150, 150}, position, std::move(onClick), anchor);
  ui::Picture(button.GetNode(), "Icon", ui::Icon(icon), {100, 100}, {0, 4});
  // An empty caption creates no label, so a search for "Caption" on such a button finds nothing.
  // The caption must not be null, as its first character is read.
  if (caption[0]) ui::Label(button.GetNode(), "Caption", caption, 34, {240, 50}, {0, -100});
  return button;
}

}  // namespace

void MainScreen::Awake() {
  AnimatedPopup::Awake();
  Node& node = GetNode();

  // Lives, top left.
  Image& livesBack = ui::Picture(node, "Lives", ui::UiArt("panel"), {330, 110}, {190, -75}, ui::TOP_LEFT);
  livesBack.preserveAspect = false;
  Node& lives = livesBack.GetNode();
  LivesView& livesComponent = lives.AddComponent<LivesView>();
  livesView = &livesComponent;
  livesComponent.heartIconView = &ui::Picture(lives, "Heart", LivesView::normalHeart, {110, 110}, {-120, 4});
  livesComponent.heartsText = &ui::Label(lives, "Hearts", "5", 46, {80, 60}, {-120, 4});
  livesComponent.timerText = &ui::Label(lives, "Timer", "Full", 44, {180, 70}, {30, 2});
  // Shares its place with the timer text; LivesView empties the timer while this is active.
  livesComponent.infinitySymbol = &ui::Label(lives, "Infinity", "Unlimited", 36, {180, 70}, {30, 2}).GetNode();
  Button& plus = ui::MakeButton(lives, "Plus", ui::UiArt("button_round"), "", {84, 84}, {150, 0}, [this] { AddLives(); });
  ui::Picture(plus.GetNode(), "PlusIcon", ui::Icon("plus"), {54, 54});
  livesComponent.plusButton = &plus.GetNode();

  SideButton(node, "Settings", "settings", "", {-90, -90}, ui::TOP_RIGHT, [this] { OpenSettings(); });

  // The floor keeps its furniture in view on every shape from 4:3 to 2.2:1: the level's column
  // (gift bar, ribbon, Play) stands in the floor's clear corner right of the shelves and below
  // the dispenser, the side buttons and offers ride the top row.
  constexpr float column = -275.f;
  Image& banner = ui::Picture(node, "LevelBanner", ui::UiArt("banner"), {420, 110}, {column, 232}, ui::BOTTOM_RIGHT);
  levelIndexView = &ui::NumberedTitle(banner.GetNode(), "Level", "LevelIndex", 52, 62, {0, 15});
  startButton = &ui::MakeButton(node, "Play", ui::UiArt("button_green"), "Play", {400, 140}, {column, 92}, [this] { Play(); },
                                ui::BOTTOM_RIGHT);
  startButtonTransform = &startButton->GetNode();
  ButtonBlick::Add(*startButtonTransform);

  // Gift bar above the level banner, clear of the stations.
  Node& bar = ui::Rect(node, "GiftsProgress", {400, 56}, {column - 20, 385}, ui::BOTTOM_RIGHT);
  giftsProgress = &bar;
  ui::Picture(bar, "Back", ui::UiArt("bar_back"), {420, 56}).preserveAspect = false;
  Image& fill = ui::Picture(bar, "Fill", ui::UiArt("bar_fill"), {420, 56});
  fill.preserveAspect = false;
  // The bar grows through fillAmount, which starts at 0 and is tweened by UpdateGiftsProgressBar.
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  giftsProgressBar = &fill;
  // Left-aligned over the bar's left half, clear of the dispenser's bowls above its right end.
  giftsCaption = &ui::Label(bar, "Caption", "", 30, {300, 44}, {-50, 48});
  giftsCaption->alignment = TextAlignment::Left;
  // The first box stands at the middle of the bar and the second at its right end, 210 being half
  // of 420. RefreshGiftProgress repeats these positions, so change them together.
  giftOne = &ui::Picture(bar, "GiftOne", ui::Icon("gift"), {90, 90}, {0, -45}).GetNode();
  giftTwo = &ui::Picture(bar, "GiftTwo", ui::Icon("gift"), {110, 110}, {210, -55}).GetNode();
  giftParticles = &ui::Picture(bar, "GiftParticles", ui::Icon("star"), {120, 120}).GetNode();
  giftParticles->SetActive(false);

  // Upgrades bottom left, the map on the top row.
  upgradesButton = &SideButton(node, "Upgrades", "upgrade_bath", "Upgrades", {180, 200}, ui::BOTTOM_LEFT, [this] { OpenUpgrades(); });
  upgradesButtonTransform = &upgradesButton->GetNode();
  upgradesButtonTransform->AddComponent<MainScreenUpgradesView>().animator = &ButtonGlow::Attach(*upgradesButtonTransform);
  mapButton = &SideButton(node, "Map", "coins_pile", "Salon", {-265, -90}, ui::TOP_RIGHT, [this] { OpenLocations(); });
  mapButtonTransform = &mapButton->GetNode();
  mapButtonTransform->AddComponent<MainScreenMapView>().animator = &ButtonGlow::Attach(*mapButtonTransform);

  // Offers on the top row, right of the lives and left of the map.
  starterPackIcon = &SideButton(node, "StarterPackIcon", "coins_chest", "Offer", {450, -90}, ui::TOP_LEFT, [this] {
                       OpenStarterPackPopup();
                     }).GetNode();
  // No click handler is passed here; the icon and its caption are handed to RewardAdIconView.
  rewardAdIcon = &SideButton(node, "RewardAdIcon", "ad", "Free gems", {-440, -90}, ui::TOP_RIGHT, nullptr).GetNode();
  if (Node* caption = rewardAdIcon->Find("Caption")) RewardAdIconView::Attach(*rewardAdIcon, *caption->GetComponent<Text>());
  if (Node* caption = starterPackIcon->Find("Caption"))
    starterPackIcon->AddComponent<StarterPackIconView>().timerText = caption->GetComponent<Text>();
  for (Node* offer : {starterPackIcon.Get(), rewardAdIcon.Get()}) offer->AddComponent<ScaleTween>().maxScale = OFFER_PULSE_SCALE;
}

void MainScreen::Show() {
  timeFromLastCheck = 0.f;
  GetNode().SetActive(true);
  // The entrance animation is kept for returns to the screen; the first showing starts in "Idle".
  if (hasBeenShown_) {
    if (animator) animator->Play("Appear");
  } else {
    if (animator) animator->Play("Idle");
    hasBeenShown_ = true;
  }
  PlayerData& player = PlayerData::Instance();
  const int level = player.CurrentLevelIndex();
  // The stored index counts from zero, the banner from one. The map button therefore appears when
  // the banner reads 10 (index 9), and the upgrades button when it reads 2.
  levelIndexView->text = std::to_string(level + 1);
  mapButtonTransform->SetActive(level > 8);
  upgradesButtonTransform->SetActive(level > 0);
  // The gift bar is left to Update, so its animation does not run behind an open popup.
  waitingForPopups_ = true;
  starterPackIcon->SetActive(ProgressRules::StarterPackAvailableForPurchase());
  RewardAdIconCheck();
}

void MainScreen::Play() {
  onPlay();
  Close();
}

void MainScreen::Update(float dt) {
  if (giftAfterLesson_ && !TutorialFlags::StepActive()) {
    // Moved to a local and cleared before the call, so the opening runs once and not again on the
    // next frame. Closing the popups was put off by AnimateGift and is done here first.
    auto open = std::move(giftAfterLesson_);
    giftAfterLesson_ = nullptr;
    UIManager::Instance().CloseAllPopups();
    open();
  }
  if (waitingForPopups_ && !UIManager::Instance().HasOpenPopup()) {
    waitingForPopups_ = false;
    UpdateGiftsProgressBar();
  }
  // Polled at intervals because the icon depends on time and on an ad being ready, both of which
  // can change while the screen stays open.
  if (timeFromLastCheck > checkInterval) {
    timeFromLastCheck = 0.f;
    RewardAdIconCheck();
  } else {
    timeFromLastCheck += dt;
  }
}

void MainScreen::RewardAdIconCheck() {
  if (!rewardAdIcon) return;
  const int level = PlayerData::Instance().CurrentLevelIndex();
  // Three cases: below the required level the icon is hidden; when the time rule allows an ad it
  // shows only if a video is available; while the time rule does not allow one it stays visible
  // without asking for a video.
  if (level < Config().rewardAdAvailableLevel)
    rewardAdIcon->SetActive(false);
  else if (ProgressRules::RewardAdAvailableByTime())
    rewardAdIcon->SetActive(AdsController::IsRewardedVideoAvaliable());
  else
    rewardAdIcon->SetActive(true);
}

void MainScreen::UpdateGiftsProgressBar() {
  giftParticles->SetActive(false);
  giftsProgress->SetActive(!GiftsManager::AllGiftsReceived());
  const int step = Config().oneGiftLevelStep;
  // Also protects the remainders below, and those in the tween's callback, from a division by
  // zero.
  if (step <= 0) {
    giftsProgress->SetActive(false);
    return;
  }
  const int level = PlayerData::Instance().CurrentLevelIndex();
  // One bar covers two gifts. With a step of 5 the span is 10: level 5 fills half and belongs to
  // the first box, level 10 belongs to the second.
  const int span = 2 * step;
  const int r = level % span;
  const bool received = GiftsManager::CurrentGiftReceived();
  giftsCaption->text = GiftsCaption(level, step, received);
  // A remainder of 0 has two meanings. At level 10 with the gift still waiting the bar must be
  // full, so the else branch sets 1; at level 0, or once the gift is received, it is empty. Level
  // 7 gives 0.7.
  if (r != 0 || received || level == 0) {
    targetGiftFill = static_cast<float>(r) / static_cast<float>(span);
    if (targetGiftFill >= 0.5f && received) giftOne->SetActive(false);
  } else {
    targetGiftFill = 1.f;
  }
  // The fill can end after the screen is gone, so the callbacks hold a Ref and test it instead of
  // using this.
  Ref<MainScreen> self(this);
  Game::Current().Tweens().Fill(*giftsProgressBar, targetGiftFill, GIFTS_BAR_FILL_TIME).OnComplete([self, level, step, span] {
    if (!self || level == 0) return;
    // Asked again, since the gift may have been received while the bar was filling.
    const bool receivedNow = GiftsManager::CurrentGiftReceived();
    // Tested before the single step, because a multiple of the span is also a multiple of the
    // step: with a step of 5, level 10 must open the second box and level 15 the first.
    if (level % span == 0 && !receivedNow) {
      self->AnimateGift(*self->giftTwo, [self] {
        // After the second box the pair is used up; half a second later the bar and both boxes are
        // reset for the next two gifts.
        Game::Current().GetScheduler().Delay(0.5f, [self] {
          if (self) self->RefreshGiftProgress();
        });
      });
    } else if (level % step == 0 && !receivedNow) {
      self->AnimateGift(*self->giftOne, nullptr);
    } else if (GiftsManager::HasGiftToOpen()) {
      // A gift left behind (a level skipped past its step) would otherwise hold every popup back.
      GiftsManager::CheckGiftsWithDelay(0.1f);
    }
  });
}

std::string MainScreen::GiftsCaption(int level, int step, bool currentGiftReceived) {
  if (step <= 0) return "";
  if (level > 0 && level % step == 0 && !currentGiftReceived) return "Your gift!";
  // With a step of 5, level 7 leaves 3 wins and level 9 leaves "1 win". On level 5 with the gift
  // received the count starts over at 5.
  const int wins = step - level % step;
  return "Gift in " + std::to_string(wins) + (wins == 1 ? " win" : " wins");
}

void MainScreen::AnimateGift(Node& gift, std::function<void()> onComplete) {
  // Play stays blocked until the opening has finished. The closure below is what leads to
  // unblocking it, so a path that never runs it would leave the button dead.
  startButton->interactable = false;
  // Taken before anything moves; the burst and the rise are both measured from this resting place.
  const Vec2 anchored = gift.LocalPosition();
  const float height = gift.GetComponent<UIRect>() ? gift.GetComponent<UIRect>()->size.y : 100.f;
  giftParticles->SetLocalPosition({anchored.x, anchored.y + height / 2});
  TweenManager& tweens = Game::Current().Tweens();
  Ref<MainScreen> self(this);
  Ref<Node> box(&gift);
  // Second half of the animation, kept as a closure so it can run straight after the squeeze or
  // later from Update. It holds Refs because the screen or the box may be gone by then.
  auto open = [self, box, anchored, onComplete] {
    if (!self || !box) return;
    TweenManager& t = Game::Current().Tweens();
    self->giftParticles->SetActive(true);
    t.Scale(*box, 1.f, 0.1f);
    t.LocalMove(*box, {anchored.x, anchored.y + GIFT_RISE}, 0.3f).OnComplete([self, box, onComplete] {
      if (box) box->SetActive(false);
      // Runs once the box is hidden; onComplete follows and may be empty, as it is for the first
      // box.
      GiftsManager::CheckGiftsWithDelay(0.1f);
      if (onComplete) onComplete();
      Game::Current().GetScheduler().Delay(0.25f, [self] {
        if (self) self->SetStartButtonInteractable();
      });
    });
  };
  // The first present is what the gift bar's lesson talks about: the box stays squeezed until
  // the lesson is over, and closing everything waits with it (it would hide the lesson's panel).
  const bool holdForLesson = PlayerData::Instance().CurrentLevelIndex() == Config().oneGiftLevelStep && TutorialFlags::StepActive();
  tweens.Scale(gift, Vec2{1.33f, 0.75f}, 0.4f).OnComplete([self, open, holdForLesson] {
    if (!self) return;
    if (holdForLesson) self->giftAfterLesson_ = open;
    else open();
  });
  if (!holdForLesson) UIManager::Instance().CloseAllPopups();
}

// Undoes what AnimateGift and the received state did to the boxes: visibility, height and scale.
void MainScreen::RefreshGiftProgress() {
  for (Node* gift : {giftOne.Get(), giftTwo.Get()}) {
    gift->SetActive(true);
    const float height = gift->GetComponent<UIRect>()->size.y;
    // Half the box's height below the bar's centre line: -45 for the first box and -55 for the
    // second, as in Awake.
    gift->SetLocalPosition({gift == giftOne.Get() ? 0.f : 210.f, -height / 2});
    gift->SetLocalScale({1, 1});
  }
  giftsProgressBar->fillAmount = 0.f;
  targetGiftFill = 0.f;
}

void MainScreen::SetStartButtonInteractable() { startButton->interactable = true; }

}  // namespace pawlish
