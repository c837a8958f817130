/*
 * Runs one station's upgrade page: shows whether the station is locked, available, in delivery or
 * at its top level, and carries out buying and hurrying. Build must make the nodes before Init
 * fills them. Init chooses the state from the player's record and the ladder of configurations,
 * then passes the values to InitSettings. Update reads the record again each frame and repeats
 * Init while a delivery is on. A finished rewarded video only raises flags; Update then animates
 * the bar, and the record is sped up when the animation ends.
 */
#include "game/ui/UpgradesView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/GameDataUpgradeConfig.h"
#include "game/store/AdsController.h"
#include "game/store/CustomEventsController.h"
#include "game/ui/ButtonGlow.h"
#include "game/ui/TimeFormatingHelper.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UpgradesSettingView.h"

namespace pawlish {

namespace {

constexpr float BAR_WIDTH = 440.f;
constexpr float FIRST_SETTING_Y = 20.f;
constexpr float SETTING_STEP = -76.f;
// The buying block, the delivery block and the top-level text all stand at about this height; Init
// leaves one of the three active.
constexpr float BLOCK_Y = -200.f;

const GameData& Config() { return GameDataManager::Instance().gameData; }
DateTime Now() { return Game::Current().Clock().Now(); }

// A price: the currency's picture and the amount after it.
Node& Price(Node& parent, const std::string& name, const std::string& icon, Vec2 at, Text** amount) {
  Node& price = ui::Rect(parent, name, {170, 70}, at);
  ui::Picture(price, "Icon", ui::Icon(icon), {60, 60}, {-50, 0});
  *amount = &ui::Label(price, "Amount", "", 44, {120, 70}, {30, 0});
  return price;
}

}  // namespace

std::string UpgradesView::LockText(int levelAvailable) {
  // Only the first "{0}" is replaced, so a level of 5 puts "5" in its place. A text without the
  // mark comes back unchanged.
  std::string text = LOCK_TEXT;
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(levelAvailable));
  return text;
}

// Creates every part for all the states at once; Init later only switches parts on and off and
// fills them in. Pictures and texts that depend on the level start empty here.
void UpgradesView::Build() {
  Node& node = GetNode();
  // Locked: the station's first look behind a lock, and when it opens.
  Node& lock = ui::Rect(node, "LockView", {760, 560});
  lockView = &lock;
  lockEquipmentIcon = &ui::Picture(lock, "Equipment", "", {240, 240}, {0, 90});
  lockEquipmentIcon->color = {0.55f, 0.5f, 0.6f, 1};
  ui::Picture(lock, "Lock", ui::Icon("lock"), {110, 110}, {0, 60});
  lockText = &ui::Label(lock, "Text", "", 40, {700, 120}, {0, -130}, ui::CENTER, ui::INK, false);

  Node& normal = ui::Rect(node, "NormalView", {760, 560});
  normalView = &normal;
  equipmentIcon = &ui::Picture(normal, "Equipment", "", {190, 190}, {-270, 150});
  descriptionText = &ui::Label(normal, "Description", "", 32, {480, 130}, {110, 160}, ui::CENTER, ui::INK, false);

  // Available: how long the delivery takes, its price, and the button.
  Node& buy = ui::Rect(normal, "DeliveryNormalView", {760, 120}, {0, BLOCK_Y});
  deliveryNormalView = &buy;
  ui::Picture(buy, "Clock", ui::Icon("clock"), {60, 60}, {-320, 0});
  deliveryTime = &ui::Label(buy, "Time", "", 40, {180, 70}, {-200, 0}, ui::CENTER, ui::INK, false);
  // Price writes its label through this pointer. It is used for both currencies, so `scPrice` has
  // to take the first label before the second call overwrites it.
  Text* amount = nullptr;
  scPriceObject = &Price(buy, "SoftPrice", "coin", {-20, 22}, &amount);
  scPrice = amount;
  hcPriceObject = &Price(buy, "HardPrice", "gem", {-20, -28}, &amount);
  hcPrice = amount;
  freeObject = &ui::Label(buy, "Free", "Free", 44, {170, 70}, {-20, 0}).GetNode();
  upgradeButton = &ui::MakeButton(buy, "Upgrade", ui::UiArt("button_green"), "Upgrade", {280, 105}, {220, 0},
                                  [this] { BuyUpgrade(); });

  // In delivery: the bar with the time left, and the two ways to hurry it.
  Node& delivery = ui::Rect(normal, "DeliveryInProgressView", {760, 160}, {0, BLOCK_Y + 10});
  deliveryInProgressView = &delivery;
  Node& bar = ui::Rect(delivery, "Progress", {BAR_WIDTH, 50}, {-130, 45});
  ui::Picture(bar, "Back", ui::UiArt("bar_back"), {BAR_WIDTH, 50}).preserveAspect = false;
  Image& fill = ui::Picture(bar, "Fill", ui::UiArt("bar_fill_yellow"), {BAR_WIDTH, 50});
  fill.preserveAspect = false;
  fill.fillMethod = FillMethod::Horizontal;
  deliveryProgressBar = &fill;
  deliveryProgressTime = &ui::Label(bar, "Time", "", 36, {BAR_WIDTH, 50});
  // The trucks stand 45 beyond the bar's ends: the bar is centred at -130 and is 440 wide, so they
  // land at -395 and 135.
  for (int side : {-1, 1}) {
    Node& arrow = ui::Picture(delivery, side < 0 ? "ArrowLeft" : "ArrowRight", ui::Icon("truck"), {64, 64},
                              {-130 + side * (BAR_WIDTH / 2 + 45), 45})
                      .GetNode();
    // ButtonGlow's animator is kept so Update can switch each truck between its moving and resting
    // states.
    arrowProgressAnimators.emplace_back(&ButtonGlow::Attach(arrow));
  }
  speedUpHCButton = &ui::MakeButton(delivery, "SpeedUp", ui::UiArt("button_green"), "", {250, 100}, {-250, -45},
                                    [this] { SpeedUp(); });
  ui::Picture(speedUpHCButton->GetNode(), "Gem", ui::Icon("gem"), {58, 58}, {-60, 4});
  speedUpHCPriceText = &ui::Label(speedUpHCButton->GetNode(), "Price", "", 44, {130, 80}, {30, 6});
  speedUpAdButton = &ui::MakeButton(delivery, "SpeedX2", ui::UiArt("button_yellow"), "", {300, 100}, {60, -45},
                                    [this] { SpeedX2(); });
  ui::Picture(speedUpAdButton->GetNode(), "Ad", ui::Icon("ad"), {62, 62}, {-95, 4});
  speedUpAdText = &ui::Label(speedUpAdButton->GetNode(), "Label", speedUpAdNormalText, 32, {215, 80}, {35, 6});

  deliveryMaxView = &ui::Label(normal, "DeliveryMaxView", "Top level reached!", 46, {700, 90}, {0, BLOCK_Y}).GetNode();
}

UpgradesSettingView& UpgradesView::AddSetting(const std::string& name, const std::string& caption, std::string unit) {
  // Rows go down in the order they are added: with two already there, the next is at 20 - 152 =
  // -132. Needs `normalView`, so Build comes first.
  const float y = FIRST_SETTING_Y + SETTING_STEP * static_cast<float>(settingRows_++);
  return UpgradesSettingView::Make(*normalView, name, caption, y, std::move(unit));
}

Button* UpgradesView::UpgradeButton() const { return upgradeButton.Get(); }
Node* UpgradesView::UpgradeButtonTransform() const { return upgradeButton ? &upgradeButton->GetNode() : nullptr; }

void UpgradesView::SetDescription(const std::string& description) { descriptionText->text = description; }

void UpgradesView::Fetch() {
  if (!playerUpgrade) return;  // not shown yet
  // Pointers to the record and the configurations are taken afresh, since a reload replaces them.
  // The record may come back null, which is why callers check it again after Fetch.
  playerUpgrade = PlayerData::Instance().GetUpgrade(UpgradeType());
  upgradesConfig = Config().GetUpgradeConfigsByType(UpgradeType());
}

void UpgradesView::ReInit() {
  Fetch();
  // Init takes the list by value, so passing the member itself is fine: a copy is made first and
  // then moved back into it.
  Init(upgradesConfig, playerUpgrade);
}

const UpgradeConfig* UpgradesView::Next() const {
  if (!playerUpgrade) return nullptr;
  // The entry at index Level() + 1: level 2 gives the fourth entry, or null when the ladder has
  // only three. A negative level gives null as well.
  const size_t next = static_cast<size_t>(playerUpgrade->Level() + 1);
  return playerUpgrade->Level() >= 0 && next < upgradesConfig.size() ? upgradesConfig[next] : nullptr;
}

int UpgradesView::SpeedUpCost() const {
  if (!playerUpgrade) return 0;
  // The cost is worked out from minutes, so 90 seconds left go in as 1.5.
  return Config().UpgradeSpeedUpCost(static_cast<float>(playerUpgrade->RemainingSeconds() / 60.0));
}

// The one place that decides `state_` and which parts show. The locked case returns early, before
// the settings rows are touched; the others end with InitSettings. It may run every frame during a
// delivery, so it sets values outright and adds nothing.
void UpgradesView::Init(std::vector<const UpgradeConfig*> configs, UpgradeData* upgrade) {
  upgradesConfig = std::move(configs);
  playerUpgrade = upgrade;
  // The empty check protects front() and back() below. The page and `state_` stay as they were.
  if (!playerUpgrade || upgradesConfig.empty()) return;
  const UpgradeConfig& first = *upgradesConfig.front();
  if (PlayerData::Instance().CurrentLevelIndex() < first.levelAvailable) {
    state_ = UpgradeState::Locked;
    lockView->SetActive(true);
    normalView->SetActive(false);
    lockText->text = LockText(first.levelAvailable);
    lockEquipmentIcon->picture = first.sprite;
    return;
  }
  lockView->SetActive(false);
  normalView->SetActive(true);
  // Keeps the index inside the ladder if the record's level doesn't fit it: level 7 with five
  // entries uses index 4.
  const int level = std::clamp(playerUpgrade->Level(), 0, static_cast<int>(upgradesConfig.size()) - 1);
  const UpgradeConfig& current = *upgradesConfig[static_cast<size_t>(level)];
  const UpgradeConfig* next = Next();
  if (next) {
    // The picture is of the level on offer or on its way; only at the top level does the current
    // one show.
    equipmentIcon->picture = next->sprite;
    deliveryMaxView->SetActive(false);
    const bool delivering = playerUpgrade->InProgress();
    state_ = delivering ? UpgradeState::Delivery : UpgradeState::Available;
    deliveryNormalView->SetActive(!delivering);
    deliveryInProgressView->SetActive(delivering);
    if (!delivering) {
      deliveryTime->text = TimeFormatingHelper::FormatCutHMS(next->time);
      scPrice->text = std::to_string(next->softCurrency);
      hcPrice->text = std::to_string(next->hardCurrency);
      scPriceObject->SetActive(next->softCurrency > 0);
      hcPriceObject->SetActive(next->hardCurrency > 0);
      // One price alone stands in the middle of the block.
      const bool both = next->softCurrency > 0 && next->hardCurrency > 0;
      scPriceObject->SetLocalPosition({-20, both ? 22.f : 0.f});
      hcPriceObject->SetLocalPosition({-20, both ? -28.f : 0.f});
      // "Free" takes the place of the prices when neither currency is asked for.
      if (freeObject) freeObject->SetActive(next->softCurrency <= 0 && next->hardCurrency <= 0);
    } else {
      const double remaining = playerUpgrade->RemainingSeconds();
      deliveryProgressTime->text = TimeFormatingHelper::FormatCutHMS(remaining);
      // While the video's reward is being animated the tween owns the bar, and writing the real
      // value here each frame would undo it. Otherwise, with 600 seconds in all and 150 left, the
      // fill is 0.75; a delivery time of 0 counts as full.
      if (!showingProgressBarFillAnimation)
        deliveryProgressBar->fillAmount = next->time > 0 ? static_cast<float>(1.0 - remaining / next->time) : 1.f;
      speedUpHCPriceText->text = std::to_string(SpeedUpCost());
      // Arrived and waiting for the delivery popup: nothing left to hurry, nothing to pay for.
      const bool ready = playerUpgrade->Ready();
      speedUpHCButton->GetNode().SetActive(!ready);
      // The video offer also goes away once this delivery was boosted, or while no rewarded video
      // is available.
      speedUpAdButton->GetNode().SetActive(!ready && !playerUpgrade->BoostedWithAd() &&
                                           AdsController::IsRewardedVideoAvaliable());
      speedUpAdText->text = playerUpgrade->IsInstantOnSpeedUpDouble() ? speedUpAdInstantText : speedUpAdNormalText;
    }
  } else {
    state_ = UpgradeState::Max;
    equipmentIcon->picture = current.sprite;
    deliveryNormalView->SetActive(false);
    deliveryInProgressView->SetActive(false);
    deliveryMaxView->SetActive(true);
  }
  // `next` is null at the top level, so every InitSettings must handle that.
  InitSettings(current, next, first, *upgradesConfig.back());
}

void UpgradesView::Update(float) {
  Fetch();
  if (!playerUpgrade) return;
  const bool delivering = playerUpgrade->InProgress();
  // Refreshes the time left, the bar and the price of hurrying as the clock runs.
  if (delivering) ReInit();
  for (const Ref<Animator>& arrow : arrowProgressAnimators) {
    if (!arrow || !arrow->GetNode().ActiveInHierarchy()) continue;
    const char* state = delivering ? "Active" : "Idle";
    // Play is called only on a change of state; calling it every frame would keep starting the
    // animation over.
    if (arrow->CurrentState() != state) arrow->Play(state);
    ButtonGlow::Apply(*arrow);
  }
  if (adSpeedUpVideoFinished) {
    // Lowered before the call so that one video is applied once.
    adSpeedUpVideoFinished = false;
    ApplyAdSpeedUp();
  }
}

void UpgradesView::OnDisable() {
  // With the tween killed nothing else would lower this flag, and Init would go on leaving the bar
  // alone.
  showingProgressBarFillAnimation = false;
  adSpeedUpVideoFinished = false;
  barTween_.Kill();
}

// Pays for the next level and starts its delivery.
void UpgradesView::BuyUpgrade() {
  Fetch();
  const UpgradeConfig* next = Next();
  // Reading the record first matters: the button may be pressed after it changed. A locked,
  // delivering or finished station buys nothing.
  if (!next || state_ != UpgradeState::Available) {
    Log::Warning("Upgrades: nothing to buy for " + std::string(ToString(UpgradeType())));
    return;
  }
  PlayerData& player = PlayerData::Instance();
  // Both currencies are checked before either is taken, so a shortage in one leaves the other
  // untouched and leads to the shop.
  if (player.SoftCurrency() < next->softCurrency || player.HardCurrency() < next->hardCurrency) {
    onOpenShop();
    return;
  }
  player.AddSoftCurrency(-next->softCurrency);
  player.AddHardCurrency(-next->hardCurrency);
  playerUpgrade->Start(next->time);
  onUpgrade();
  ReInit();
}

void UpgradesView::SpeedUp() {
  Fetch();
  // A delivery that has already arrived must not be paid for.
  if (!playerUpgrade || !playerUpgrade->InProgress() || playerUpgrade->Ready()) return;
  // Computed at the moment of the tap, so the price paid follows the time left now and not the
  // text last drawn.
  const int cost = SpeedUpCost();
  PlayerData& player = PlayerData::Instance();
  if (player.HardCurrency() < cost) {
    onOpenShop();
    return;
  }
  player.AddHardCurrency(-cost);
  // Moves the arrival to the present moment; ReInit then redraws the page from the changed record.
  playerUpgrade->SetGetTime(Now());
  ReInit();
}

void UpgradesView::SpeedX2() {
  Fetch();
  if (!playerUpgrade || !playerUpgrade->InProgress() || playerUpgrade->Ready() || playerUpgrade->BoostedWithAd()) return;
  // The video can outlast the page, so the callback holds a Ref and does nothing once the view is
  // gone.
  Ref<UpgradesView> self(this);
  AdsController::ShowRewardedVideo(
      [self] {
        if (!self) return;
        // Raised together with the finished flag, so Init already leaves the bar alone before
        // Update starts the animation.
        self->showingProgressBarFillAnimation = true;
        self->adSpeedUpVideoFinished = true;
      },
      nullptr);
}

void UpgradesView::ApplyAdSpeedUp() {
  Fetch();
  const UpgradeConfig* next = Next();
  // The delivery may have ended while the video played. The bar is then handed back to Init.
  if (!next || !playerUpgrade->InProgress()) {
    showingProgressBarFillAnimation = false;
    return;
  }
  const double remaining = playerUpgrade->RemainingSeconds();
  // The fill the bar would have with half the remaining time: 600 seconds in all with 300 left
  // moves it from 0.5 to 0.75.
  const float to = next->time > 0 ? static_cast<float>(1.0 - remaining * 0.5 / next->time) : 1.f;
  CustomEventsController::RewardedAdFinish("speed_x2");
  Ref<UpgradesView> self(this);
  AnimateProgressBar(to, [self] {
    if (!self || !self->playerUpgrade) return;
    // Cleared before ReInit, so that Init sets the bar from the record again.
    self->showingProgressBarFillAnimation = false;
    // The record changes only now, at the end of the animation, so the time shown and the bar
    // settle together.
    self->playerUpgrade->SpeedUpDouble();
    self->ReInit();
  });
}

void UpgradesView::AnimateProgressBar(float toValue, std::function<void()> onAnimationEnd) {
  // One tween at a time moves the bar; a second would pull it towards another value.
  barTween_.Kill();
  barTween_ = Game::Current().Tweens().Fill(*deliveryProgressBar, toValue, PROGRESS_BAR_FILL_DURATION);
  if (onAnimationEnd) barTween_.OnComplete(std::move(onAnimationEnd));
}

void UpgradesView::OnUpgradeComplete(UpgradeData& upgrade) {
  // Skips other stations' records and pages that have not been filled yet.
  if (playerUpgrade && upgrade.UpgradeType() == UpgradeType()) ReInit();
}

}  // namespace pawlish
