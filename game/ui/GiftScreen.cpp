/*
 * Runs the gift popup from the falling box to the flight of its contents. Populate stores the gift
 * and must come before Show, which takes the number of cells from it and starts the drop. The tap
 * pays the gift and sets the animator's bool; at the opening frame the helper calls back into
 * InstantiateGifts, which makes one view per reward. CloseScreen walks the rewards in that same
 * order to start each flight from its view. Three flags, cleared in Show, keep the tap and the
 * closing to once per showing.
 */
#include "game/ui/GiftScreen.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"
#include "game/core/RewardsUtils.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/ui/GiftAnimatorHelper.h"
#include "game/ui/GiftView.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr Vec2 BACKGROUND_SIZE{2900, 1700};  // wider and taller than any window shows, 4:3 included
constexpr Vec2 TABLE_AT{0, -330};
constexpr Vec2 BOX_AT{0, -150};
constexpr float CELL_STEP = 230;
constexpr float CELLS_Y = 180;

// Charge-up is also the fallback for a value outside the switch.
FlyingObjectType BoosterKind(BoosterType type) {
  switch (type) {
    case BoosterType::SPEED_UP_SERVICES: return FlyingObjectType::BoosterSpeedUps;
    case BoosterType::DOUBLE_UP_EARNINGS: return FlyingObjectType::BoosterDoubleUp;
    case BoosterType::CHARGE_UP: break;
  }
  return FlyingObjectType::BoosterChargeUp;
}

std::string BoosterPicture(BoosterType type) {
  switch (type) {
    case BoosterType::SPEED_UP_SERVICES: return ui::Icon("booster_speed_up");
    case BoosterType::DOUBLE_UP_EARNINGS: return ui::Icon("booster_double_up");
    case BoosterType::CHARGE_UP: break;
  }
  return ui::Icon("booster_charge_up");
}

}  // namespace

void GiftScreen::Awake() {
  AnimatedPopup::Awake();
  Node& root = GetNode();
  background = &ui::Picture(root, "Background", ui::UiArt("gift_background"), BACKGROUND_SIZE).GetNode();
  // The whole screen opens the box; it lies under the box and the cells so they draw on top.
  Image& catcher = ui::Rect(root, "TapCatcher", BACKGROUND_SIZE).AddComponent<Image>();
  // Fully transparent: the image is there to give the button an area, not to be seen.
  catcher.color = {1, 1, 1, 0};
  tapCatcher = &catcher.GetNode().AddComponent<Button>();
  tapCatcher->onClick.Subscribe([this] { OnCollectClick(); });
  table = &ui::Picture(root, "Table", ui::UiArt("gift_table"), {900, 300}, TABLE_AT).GetNode();
  shadow = &ui::Picture(root, "Shadow", ui::UiArt("gift_shadow"), {360, 80}, {BOX_AT.x, BOX_AT.y - 150});
  Node& box = ui::Rect(root, "GiftBox", {380, 380}, BOX_AT);
  giftBox = &box;
  closedGift = &ui::Picture(box, "ClosedGift", ui::UiArt("gift_closed"), {380, 380}).GetNode();
  openGift = &ui::Picture(box, "OpenGift", ui::UiArt("gift_open"), {380, 380}).GetNode();
  giftAnimator = &box.AddComponent<GiftAnimatorHelper>();
  giftAnimator->closedGift = closedGift;
  giftAnimator->openGift = openGift;
  // The contents wait for the animation's opening frame, not for the tap itself.
  giftAnimator->onGiftOpenEvent.Subscribe([this] { InstantiateGifts(); });
  Node& cellLayout = ui::Rect(root, "Cells", {CELLS * CELL_STEP, CELL_STEP});
  for (int i = 0; i < CELLS; ++i) cells.emplace_back(&ui::Rect(cellLayout, "Cell" + std::to_string(i), {200, 200}));
  viewsParent = &ui::Rect(root, "Views", {10, 10});
  ui::Label(root, "Title", "A gift for you!", 76, {1000, 100}, {0, 340});
  ui::Label(root, "Hint", "Tap to open!", 54, {900, 80}, {0, 70}, ui::BOTTOM);
  closeButton = &ui::MakeButton(root, "Collect", ui::UiArt("button_green"), "Collect", {300, 110}, {0, 110},
                                [this] { CloseScreen(); }, ui::BOTTOM);
  flyingGroup = &root.AddComponent<FlyingGroupController>();
  // Fills cellPositions_ at once, because PlaceView reads its last entry and needs the list not to
  // be empty.
  LayOutCells(CELLS);
}

// Clears the views of the previous gift and keeps a copy of the new one. The cells are not touched
// until Show.
void GiftScreen::Populate(const Gift& gift) {
  for (auto& view : views_)
    if (view) view->GetNode().Destroy();
  views_.clear();
  placedViews = 0;
  currentGift = gift;
}

int GiftScreen::ActiveCells() const {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Ref<Node>& c) { return c && c->ActiveSelf(); }));
}

// Three active cells stand at x -230, 0 and 230, and the spare places go on at 460, 690 and 920.
// Two stand at -115 and 115.
void GiftScreen::LayOutCells(int active) {
  // One row, centred on the active cells; cells past them keep a place after them for a view
  // that takes no cell.
  cellPositions_.clear();
  // A count of zero is laid out like one, which puts the first place in the centre.
  const int shown = std::clamp(active, 1, CELLS);
  for (int i = 0; i < CELLS; ++i) {
    const Vec2 at{(static_cast<float>(i) - static_cast<float>(shown - 1) / 2.f) * CELL_STEP, CELLS_Y};
    cellPositions_.push_back(at);
    if (static_cast<size_t>(i) < cells.size() && cells[static_cast<size_t>(i)]) cells[static_cast<size_t>(i)]->SetLocalPosition(at);
  }
}

void GiftScreen::Show() {
  const int count = currentGift.GetGiftsCount();
  // A gift with more entries than cells simply turns all of them on.
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) cells[i]->SetActive(static_cast<int>(i) < count);
  LayOutCells(count);
  // The flags are reset before the popup shows, so a reused screen accepts a tap and a close
  // again.
  opened_ = false;
  openRequested_ = false;
  closing_ = false;
  openGift->SetActive(false);
  closedGift->SetActive(true);
  // Collect stays hidden until InstantiateGifts has put the contents out.
  if (closeButton) closeButton->GetNode().SetActive(false);
  if (Node* hint = GetNode().Find("Hint")) hint->SetActive(true);
  AnimatedPopup::Show();
  Appear();
  tapCatcher->GetNode().SetActive(true);
}

void GiftScreen::Appear() {
  TweenManager& tweens = Game::Current().Tweens();
  Animator& boxAnimator = *giftAnimator->animator;
  // Off during the drop, so the closed state's sway does not start on a box still in the air. The
  // landing switches it on again.
  boxAnimator.SetEnabled(false);
  // Tweens left from an earlier showing would pull these nodes away from the start positions set
  // next.
  for (Node* n : {background.Get(), table.Get(), giftBox.Get()}) tweens.KillByTarget(n);
  // The three start far outside the view: the background at x 5800, the table at y -3730, the box
  // at y 6650.
  background->SetLocalPosition({2 * BACKGROUND_SIZE.x, 0});
  table->SetLocalPosition({TABLE_AT.x, TABLE_AT.y - 2 * BACKGROUND_SIZE.y});
  giftBox->SetLocalPosition({BOX_AT.x, BOX_AT.y + 4 * BACKGROUND_SIZE.y});
  // An opening or a sway cut short can leave the box squashed or tilted.
  giftBox->SetLocalScale({1, 1});
  giftBox->SetLocalRotation(0);
  shadow->color.a = 0.f;
  tweens.LocalMove(*background, {0, 0}, 0.5f).SetEase(Ease::OutQuad);
  tweens.LocalMove(*table, TABLE_AT, 0.5f).SetEase(Ease::OutQuad);
  // The callbacks run later and the screen may be gone by then, so they hold a Ref and test it.
  Ref<GiftScreen> self(this);
  // The box waits 0.5 s for the table to arrive, then falls and lands at 0.85 s.
  tweens.LocalMove(*giftBox, BOX_AT, 0.35f)
      .SetDelay(0.5f)
      .SetEase(Ease::InQuad)
      .OnStart([self] {
        // The wait of 0.2 s and the fade of 0.15 s add up to the drop's 0.35 s, so the shadow is
        // full as the box lands.
        if (self) Game::Current().Tweens().Fade(*self->shadow, 1.f, 0.15f).SetDelay(0.2f);
      })
      .OnComplete([self] {
        if (!self) return;
        Animator& animator = *self->giftAnimator->animator;
        animator.SetEnabled(true);
        // A tap during the drop is kept: switching the animator on resets its parameters.
        if (self->openRequested_) animator.SetBool(GiftAnimatorHelper::OPEN, true);
      });
}

void GiftScreen::OnCollectClick() {
  // Guards the payment below: one showing pays its gift once, however often the click arrives.
  if (openRequested_) return;
  openRequested_ = true;
  tapCatcher->GetNode().SetActive(false);
  if (Node* hint = GetNode().Find("Hint")) hint->SetActive(false);
  ProgressRules::AcceptGift(currentGift);
  Animator& animator = *giftAnimator->animator;
  // While the box is falling the animator is off; openRequested_ then carries the tap to the
  // drop's end, where Appear sets the bool.
  if (animator.Enabled()) animator.SetBool(GiftAnimatorHelper::OPEN, true);
  PlaySound(SoundKey::GiftBox);
}

// Views are appended in the order they are made, and CloseScreen depends on that order to match
// views with rewards.
void GiftScreen::AddView(const std::string& picture, int count) {
  GiftView& view = GiftView::Make(*viewsParent, "GiftView" + std::to_string(views_.size()));
  view.Setup(picture, count);
  views_.emplace_back(&view);
  PlaceView(view);
}

// The view grows from nothing, a little above the box's centre, while it moves to the next free
// place.
void GiftScreen::PlaceView(GiftView& view) {
  Node& node = view.GetNode();
  node.SetLocalPosition({BOX_AT.x, BOX_AT.y + 60});
  node.SetLocalScale({0, 0});
  const size_t n = static_cast<size_t>(placedViews);
  // Views beyond the list of places share the last one.
  const Vec2 target = n < cellPositions_.size() ? cellPositions_[n] : cellPositions_.back();
  TweenManager& tweens = Game::Current().Tweens();
  tweens.Scale(node, 1.f, GIFT_VIEW_ANIMATION_DURATION).SetEase(Ease::OutBack);
  tweens.LocalMove(node, target, GIFT_VIEW_ANIMATION_DURATION).SetEase(Ease::OutQuad);
  ++placedViews;
}

// Amounts of zero for coins or gems get no view and so use up no place. Packs get one view each,
// whatever their amount.
void GiftScreen::InstantiateGifts() {
  placedViews = 0;
  opened_ = true;
  if (currentGift.goldAmount > 0) AddView(ui::Icon("coins_pile"), currentGift.goldAmount);
  if (currentGift.gemsAmount > 0) AddView(ui::Icon("gems_pile"), currentGift.gemsAmount);
  for (const BoosterPack& pack : currentGift.boosters) AddView(BoosterPicture(pack.boosterType), pack.amount);
  for (const PowerUpPack& pack : currentGift.powerUpPacks) AddView(ui::Icon("powerup_patience"), pack.amount);
  if (closeButton) closeButton->GetNode().SetActive(true);
}

void GiftScreen::CloseScreen() {
  // A second press while the popup is closing must not launch the flights again.
  if (closing_) return;
  closing_ = true;
  FlyingStuffController& layer = FlyingStuffController::Instance();
  size_t view = 0;
  // Gives the next view in order as the start of a flight, or the box if that view is missing.
  // Call it once per reward, under the same conditions and in the same order as InstantiateGifts,
  // or later flights start from the wrong picture.
  auto from = [&]() -> Node* {
    Node* start = view < views_.size() && views_[view] ? &views_[view]->GetNode() : giftBox.Get();
    ++view;
    return start;
  };
  const Gift& gift = currentGift;
  if (gift.goldAmount > 0) {
    flyingGroup->flyStartPosition = from();
    flyingGroup->ActivateFlight(FlyingObjectType::Coin, gift.goldAmount, RewardsUtils::Interpolate(300, 20, gift.goldAmount, 4),
                                *layer.pawCoinDefaultTarget, nullptr, 0.02f);
  }
  if (gift.gemsAmount > 0) {
    flyingGroup->flyStartPosition = from();
    flyingGroup->ActivateFlight(FlyingObjectType::Gem, gift.gemsAmount, RewardsUtils::Interpolate(10, 20, gift.gemsAmount, 4),
                                *layer.gemDefaultTarget, nullptr, 0.02f);
  }
  for (const BoosterPack& pack : gift.boosters) {
    flyingGroup->flyStartPosition = from();
    flyingGroup->ActivateFlight(BoosterKind(pack.boosterType), pack.amount, pack.amount, *layer.boostersDefaultTarget,
                                nullptr, 0.1f);
  }
  for (const PowerUpPack& pack : gift.powerUpPacks) {
    flyingGroup->flyStartPosition = from();
    flyingGroup->ActivateFlight(FlyingObjectType::PowerupPatience, pack.amount, pack.amount,
                                *layer.powerupsDefaultTarget, nullptr, 0.1f);
  }
  // Closing comes last, after the flights have read their start nodes.
  UIManager::Instance().ClosePopUp();
}

void GiftScreen::Close() {
  // Set before the base Close so that it is in place when the closing starts. It captures nothing,
  // so it does not depend on this screen still existing.
  customOnCloseAction = [] { UIManager::Instance().ToMainScreen(); };
  AnimatedPopup::Close();
}

}  // namespace pawlish
