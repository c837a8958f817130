/*
 * Plays the handover of finished upgrades, from a closed box to raised levels. Show gathers the
 * ready upgrades and makes a slot for each; Receive only fires the animator's trigger, and the
 * animator's event at the end of the opening calls ShowDelivery. That starts two parallel
 * sequences, one moving the pictures and one scaling them, and the OK button appears when the
 * moves are done. Ok completes the upgrades and closes, and OnClose runs the queued actions. The
 * lists of upgrades, slots and pictures share one index and are emptied together by
 * ClearDeliveries.
 */
#include "game/ui/DeliveryPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScrollList.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/GameDataUpgradeConfig.h"
#include "game/progress/PlayerData.h"
#include "game/ui/CurrencyCounterView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr float SLOT_SIZE = 190.f;
constexpr float SLOT_STEP = 220.f;
constexpr float LIST_Y = -95.f;
constexpr float BOX_OPEN_SECONDS = 0.6f;

}  // namespace

// Built on the first call and shared by all boxes after that, which is why it is handed out as
// const.
std::shared_ptr<const AnimatorController> DeliveryPopup::BoxController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Closed";
    AnimatorState closed;
    closed.name = "Closed";
    closed.loop = true;
    AnimatorState open;
    open.name = "Open";
    open.length = BOX_OPEN_SECONDS;
    // The time is a fraction of the state's length, so 1 means the event comes after the full 0.6
    // seconds, when the box has finished opening.
    open.events.push_back({1.f, 0, "ShowDelivery"});
    AnimatorState opened;
    opened.name = "Opened";
    opened.loop = true;
    c->states = {closed, open, opened};
    c->parameters.push_back({"Receive", AnimatorParameterType::Trigger, false});
    AnimatorTransition receive;
    receive.from = "Closed";
    receive.to = "Open";
    receive.conditions.push_back({"Receive", true});
    AnimatorTransition done;
    done.from = "Open";
    done.to = "Opened";
    // No trigger is needed here: Open passes to Opened by itself once it has played through.
    done.onExitTime = true;
    c->transitions = {receive, done};
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}

void DeliveryPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Delivery", nullptr);
  Image& boxPicture = ui::Picture(*panel, "Box", ui::Icon("delivery_box"), {240, 240}, {0, 125});
  box = &boxPicture;
  Animator& animator = boxPicture.GetNode().AddComponent<Animator>();
  animator.SetController(BoxController());
  // The only link from the animation back to the popup. The name must match the event in
  // BoxController, or the box would open and no picture would come out.
  animator.onEvent.Subscribe([this](const std::string& name) {
    if (name == "ShowDelivery") ShowDelivery();
  });
  boxAnimator = &animator;
  deliverySpawnPoint = &ui::Rect(boxPicture.GetNode(), "SpawnPoint", {10, 10}, {0, 20});

  Node& list = ui::Rect(*panel, "Deliveries", {SLOT_STEP * DEFAULT_VISIBLE_DELIVERIES, SLOT_SIZE}, {0, LIST_Y});
  deliveriesParent = &ui::Rect(list, "Content", {SLOT_STEP * DEFAULT_VISIBLE_DELIVERIES, SLOT_SIZE});
  ScrollList& scroll = list.AddComponent<ScrollList>();
  scroll.content = deliveriesParent;
  scroll.horizontal = true;
  // Slots are placed by hand from the scroll position, so each change of it has to lay them out
  // again.
  scroll.onValueChanged.Subscribe([this](float) { LayoutSlots(); });
  deliveriesScrollRect = &scroll;
  arrowLeft = &ui::MakeButton(*panel, "ArrowLeft", ui::UiArt("button_round"), "", {100, 100}, {-440, LIST_Y},
                              [this] { OnArrowLeftClick(); });
  // The arrow picture points right; a scale of -1 in x mirrors it for the left button.
  ui::Picture(arrowLeft->GetNode(), "Arrow", ui::Icon("arrow"), {60, 60}).GetNode().SetLocalScale({-1, 1});
  arrowRight = &ui::MakeButton(*panel, "ArrowRight", ui::UiArt("button_round"), "", {100, 100}, {440, LIST_Y},
                               [this] { OnArrowRightClick(); });
  ui::Picture(arrowRight->GetNode(), "Arrow", ui::Icon("arrow"), {60, 60});

  receiveButton = &ui::MakeButton(*panel, "Receive", ui::UiArt("button_green"), "Receive", {320, 110}, {0, -270},
                                  [this] { Receive(); });
  // Takes the same place as the Receive button. Show turns this one off and Receive on, and the
  // two are swapped in the course of the delivery.
  okButton = &ui::MakeButton(*panel, "Ok", ui::UiArt("button_green"), "OK", {300, 110}, {0, -270}, [this] { Ok(); });
}

Node* DeliveryPopup::OkButtonTransform() const { return okButton ? &okButton->GetNode() : nullptr; }
bool DeliveryPopup::ReceiveShown() const { return receiveButton->GetNode().ActiveSelf(); }
bool DeliveryPopup::OkShown() const { return okButton->GetNode().ActiveSelf(); }
bool DeliveryPopup::ArrowsShown() const { return arrowLeft->GetNode().ActiveSelf() && arrowRight->GetNode().ActiveSelf(); }
float DeliveryPopup::ScrollPosition() const { return deliveriesScrollRect->NormalizedPosition(); }

// Turns the 0 to 1 scroll position into a whole slot. With 5 slots and 3 visible, 2 are hidden, so
// position 0 gives slot 0, 0.5 gives 1 and 1 gives 2. When all slots fit, the result is 0 at any
// position. The visible count is taken as at least 1.
int DeliveryPopup::FirstVisibleSlot() const {
  const int hidden = std::max(0, static_cast<int>(placeholders.size()) - std::max(1, visibleDeliveriesCount));
  return static_cast<int>(std::lround(ScrollPosition() * static_cast<float>(hidden)));
}

void DeliveryPopup::ShowArrows(bool shown) {
  arrowLeft->GetNode().SetActive(shown);
  arrowRight->GetNode().SetActive(shown);
}

Node& DeliveryPopup::MakePlaceholder(int index) {
  Node& slot = ui::Picture(*deliveriesParent, "Slot" + std::to_string(index), ui::UiArt("slot"), {SLOT_SIZE, SLOT_SIZE}).GetNode();
  return slot;
}

// The list shows a window of the visible count; the slots outside it are switched off.
void DeliveryPopup::LayoutSlots() {
  const int count = static_cast<int>(placeholders.size());
  const int visible = std::min(count, std::max(1, visibleDeliveriesCount));
  const int first = FirstVisibleSlot();
  for (int i = 0; i < count; ++i) {
    Node* slot = placeholders[static_cast<size_t>(i)].Get();
    if (!slot) continue;
    const bool inWindow = i >= first && i < first + visible;
    slot->SetActive(inWindow);
    // Centres the window on the parent: 3 visible slots stand at -220, 0 and 220, and 2 slots at
    // -110 and 110.
    slot->SetLocalPosition({(static_cast<float>(i - first) - static_cast<float>(visible - 1) / 2.f) * SLOT_STEP, 0});
  }
}

void DeliveryPopup::ScrollTo(float position, float duration) {
  ScrollList* scroll = deliveriesScrollRect.Get();
  // A scroll still running would write the position along with the new one, so it is ended first.
  // SetTarget below gives the new tween the same key, by which ClearDeliveries finds it too.
  Game::Current().Tweens().KillByTarget(scroll);
  // The tween may outlive the list, so its getter and setter go through a reference that they test
  // at each use.
  Ref<ScrollList> ref(scroll);
  Game::Current()
      .Tweens()
      .Float([ref] { return ref ? ref->NormalizedPosition() : 0.f; },
             [ref](float v) {
               if (ref) ref->SetNormalizedPosition(v);
             },
             position, duration)
      .SetTarget(scroll);
}

void DeliveryPopup::Show() {
  // Comes first because it drops whatever an earlier showing left, including sequences that may
  // still be running.
  ClearDeliveries();
  // Taken by reference, since the list keeps the addresses of the player's own records. Ok
  // completes them through these pointers, so the records must stay where they are until then.
  for (UpgradeData& upgrade : PlayerData::Instance().Upgrades())
    if (upgrade.Ready()) readyUpgrades.push_back(&upgrade);
  ShowArrows(false);
  GetNode().SetActive(true);
  receiveButton->GetNode().SetActive(true);
  okButton->GetNode().SetActive(false);
  box->picture = ui::Icon("delivery_box");
  box->GetNode().SetLocalScale({1, 1});
  boxAnimator->Play("Closed");
  deliveriesScrollRect->SetNormalizedPosition(0.f);
  for (size_t i = 0; i < readyUpgrades.size(); ++i) placeholders.emplace_back(&MakePlaceholder(static_cast<int>(i)));
  // The scroll position was reset before the slots existed, so they still have to be placed.
  LayoutSlots();
  UIManager::Instance().PlayAudio(SoundKey::Delivery);
}

void DeliveryPopup::Receive() {
  // The button is hidden below, so a second call ends here and the box is opened once per showing.
  if (!ReceiveShown()) return;
  boxAnimator->SetTrigger("Receive");
  receiveButton->GetNode().SetActive(false);
  onReceived();
}

void DeliveryPopup::LateUpdate(float dt) {
  AnimatedPopup::LateUpdate(dt);
  // The box shakes while it opens, then springs into its open look.
  if (!boxAnimator || boxAnimator->CurrentState() != "Open") return;
  const float t = boxAnimator->NormalizedTime();
  // Three full swings over the opening, shrinking to nothing at its end. At t = 1/12 the sine is 1
  // and the factor 11/12, so the box tilts by about 7.3 degrees.
  const float wobble = std::sin(t * 6.2831853f * 3.f) * (1.f - t);
  box->GetNode().SetLocalRotation(wobble * 8.f);
  box->GetNode().SetLocalScale({1.f + 0.08f * t, 1.f - 0.05f * wobble});
}

SoundKey DeliveryPopup::DeliverySound(UpgradeType type) {
  // The comparison relies on the order of the enum: a type added after FoodDispenser gets the item
  // sound unless it is handled here.
  return type > UpgradeType::FoodDispenser || type == UpgradeType::GroomingStyle ? SoundKey::UpgradeItem
                                                                                  : SoundKey::UpgradeStation;
}

void DeliveryPopup::PlayDeliverySound(UpgradeType type) { UIManager::Instance().PlayAudio(DeliverySound(type)); }

void DeliveryPopup::ShowDelivery() {
  box->picture = ui::Icon("delivery_box_open");
  // LateUpdate leaves the box alone once it is out of the Open state, so the last tilt and stretch
  // are undone here.
  box->GetNode().SetLocalRotation(0);
  box->GetNode().SetLocalScale({1, 1});
  TweenManager& tweens = Game::Current().Tweens();
  const GameData& config = GameDataManager::Instance().gameData;
  for (size_t i = 0; i < readyUpgrades.size(); ++i) {
    const UpgradeData& upgrade = *readyUpgrades[i];
    const auto ladder = config.GetUpgradeConfigsByType(upgrade.UpgradeType());
    // The picture is that of the level being delivered. At level 1 of a ladder with 4 entries it
    // is entry 2; at level 3 there is no entry 4, so the last one is used.
    const size_t next = static_cast<size_t>(std::max(0, upgrade.Level() + 1));
    const std::string picture = next < ladder.size() ? ladder[next]->sprite : (ladder.empty() ? "" : ladder.back()->sprite);
    Image& image = ui::Picture(*deliverySpawnPoint, "Delivery" + std::to_string(i), picture, {SLOT_SIZE - 30, SLOT_SIZE - 30});
    // Starts at nothing, so the picture stays unseen in the box until its turn in the pop
    // sequence.
    image.GetNode().SetLocalScale({0, 0});
    PlayDeliverySound(upgrade.UpgradeType());
    deliveryImages.emplace_back(&image);
  }
  // Each picture takes 0.2 seconds in both sequences, as a move of 0.2 or as a pop of 0.15 and
  // 0.05, after the same delay. Changing one of these durations alone would let the pops drift
  // away from the flights.
  moves_ = tweens.MakeSequence();
  pops_ = tweens.MakeSequence();
  moves_.AppendInterval(ANIMATION_DELAY);
  pops_.AppendInterval(ANIMATION_DELAY);
  const int count = static_cast<int>(deliveryImages.size());
  Ref<DeliveryPopup> self(this);
  for (int i = 0; i < count; ++i) {
    Node& picture = deliveryImages[static_cast<size_t>(i)]->GetNode();
    Ref<Node> pictureRef(&picture);
    moves_.AppendCallback([self, pictureRef, i, count] {
      if (!self || !pictureRef) return;
      // With three visible slots this starts at the fourth picture, whose slot lies outside the
      // first window. The scroll lasts as long as the flight.
      if (i >= self->visibleDeliveriesCount) {
        self->ScrollTo(ScrollPositionFor(i, count), MOVE_DURATION);
        self->ShowArrows(true);
      }
      // The picture becomes the slot's child before the move begins, so the move's target of 0, 0
      // is the centre of the slot.
      if (Node* slot = self->placeholders[static_cast<size_t>(i)].Get()) pictureRef->SetParent(slot, true);
    });
    moves_.Append(tweens.LocalMove(picture, {0, 0}, MOVE_DURATION));
    moves_.AppendCallback([pictureRef] {
      if (!pictureRef) return;
      pictureRef->SetActive(false);
      pictureRef->SetActive(true);
    });
    pops_.Append(tweens.Scale(picture, 1.1f, POP_UP_DURATION));
    pops_.Append(tweens.Scale(picture, 1.f, POP_DOWN_DURATION));
  }
  // Runs after the last landing, 0.8 seconds in for three pictures. Listeners hear of it before
  // the OK button appears.
  moves_.OnComplete([self] {
    if (!self) return;
    self->onDeliveryAnimationFinished();
    self->okButton->GetNode().SetActive(true);
  });
}

void DeliveryPopup::Ok() {
  if (!OkShown()) return;
  // Has to come before ClearDeliveries, which empties this list. Ready is asked again because the
  // state may have changed since Show collected the upgrades.
  for (UpgradeData* upgrade : readyUpgrades)
    if (upgrade && upgrade->Ready()) upgrade->Complete();
  ClearDeliveries();
  // Queued, not called, so that onOk runs from OnClose, after the base class has done its closing
  // work.
  onCloseAction.push_back([this] { onOk(); });
  UIManager& ui = UIManager::Instance();
  okButton->GetNode().SetActive(false);
  if (ui.SomeTutorialStepActive()) {
    // The tutorial goes on from an empty screen: everything above the main screen closes.
    ui.ClearStack();
    onCloseAction.push_back([] { UIManager::Instance().CloseAllPopups(); });
    Close();
  } else {
    ui.ClosePopUp();
  }
}

void DeliveryPopup::OnClose() {
  if (UIManager::Instance().currencyCounter) UIManager::Instance().currencyCounter->Setup(true, true, true);
  BaseOnClose();
  // The actions are moved out before they run, so one that queues another or shows this popup
  // again does not alter the list being walked, and each runs once.
  auto actions = std::move(onCloseAction);
  onCloseAction.clear();
  for (auto& action : actions) action();
}

void DeliveryPopup::ClearDeliveries() {
  // The sequences go first: their callbacks look up slots by index, which would be out of range
  // once the lists are empty.
  moves_.Kill();
  pops_.Kill();
  Game::Current().Tweens().KillByTarget(deliveriesScrollRect.Get());
  // Pictures go before slots, because a picture that has set off is a child of its slot and would
  // be destroyed along with it.
  for (auto it = deliveryImages.rbegin(); it != deliveryImages.rend(); ++it)
    if (*it) (*it)->GetNode().Destroy();
  for (auto it = placeholders.rbegin(); it != placeholders.rend(); ++it)
    if (*it) (*it)->Destroy();
  placeholders.clear();
  deliveryImages.clear();
  readyUpgrades.clear();
}

void DeliveryPopup::OnArrowLeftClick() { ScrollTo(0.f, ARROW_SCROLL_DURATION); }
void DeliveryPopup::OnArrowRightClick() { ScrollTo(1.f, ARROW_SCROLL_DURATION); }

}  // namespace pawlish
