/*
 * Shows the coming level, lets the player choose boosters, and either starts the level or returns
 * to the main screen. Awake builds the views, Start connects the slots' add requests, and each
 * Show wipes the previous state before filling in the current level. Play and the frame's exit
 * callback both queue an action in `onCloseAction` and ask UIManager to close the popup; OnClose
 * later runs the queue. A queue that isn't empty also means the popup is already closing, so the
 * first choice wins. The booster choices themselves live in the three slot views.
 */
#include "game/ui/InitLevelPopup.h"

#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GoalArt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

// Builds one booster slot and hands its parts to a new BoosterView on the same node, which the
// caller keeps a reference to.
BoosterView& MakeSlot(Node& parent, const char* name, BoosterType type, const char* icon, SoundKey sound, Vec2 position) {
  Image& back = ui::Picture(parent, name, ui::UiArt("panel"), {230, 230}, position);
  back.preserveAspect = false;
  Node& slot = back.GetNode();
  BoosterView& view = slot.AddComponent<BoosterView>();
  Button& tap = slot.AddComponent<Button>();
  ui::AddPressPunch(tap);
  // The handler holds the view by reference, which relies on the button and the view sharing one
  // node.
  tap.onClick.Subscribe([&view] { view.BoosterSwitch(); });
  view.boosterType = type;
  view.activationSound = sound;
  view.defaultIcon = ui::Icon(icon);
  view.boosterBackgroundView = &back;
  view.boosterIcon = &ui::Picture(slot, "Icon", view.defaultIcon, {150, 150}, {0, 10});
  Image& count = ui::Picture(slot, "Count", ui::UiArt("badge"), {84, 84}, {-14, 14}, ui::TOP_RIGHT);
  view.countView = &count.GetNode();
  view.counterTextView = &ui::Label(count.GetNode(), "Number", "0", 40, {80, 60}, {0, 2});
  // On the bottom corner: on the top one it ran into the "?" beside the caption above.
  Image& plus = ui::Picture(slot, "Plus", ui::UiArt("button_round"), {84, 84}, {-14, 14}, ui::BOTTOM_RIGHT);
  ui::Picture(plus.GetNode(), "PlusIcon", ui::Icon("plus"), {52, 52});
  view.plusButtonView = &plus.GetNode();
  view.checkView = &ui::Picture(slot, "Check", ui::Icon("checkmark"), {96, 96}, {-10, 10}, ui::TOP_RIGHT).GetNode();
  // Locked: the slot dims under the big lock picture.
  Image& dim = ui::Picture(slot, "Lock", ui::UiArt("panel"), {230, 230});
  dim.preserveAspect = false;
  dim.color = {0.55f, 0.5f, 0.5f, 0.45f};
  view.lockImage = &dim.GetNode();
  // The dim panel is made last but moved to the first place among the children, so the icon and
  // badges come after it.
  dim.GetNode().SetSiblingIndex(0);
  return view;
}

}  // namespace

void InitLevelPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Level 1", [this] { ExitLevelInit(); });
  panel = &frame;
  // Relies on PopupFrame giving the frame a child named "Title" that carries a Text; the result is
  // used without a null test.
  levelIndexText = frame.Find("Title")->GetComponent<Text>();

  Image& goals = ui::Picture(frame, "Goals", ui::UiArt("panel"), {900, 230}, {0, 120});
  goals.preserveAspect = false;
  goalsBG = &goals.GetNode();
  ui::Label(goals.GetNode(), "Caption", "Goal", 36, {300, 50}, {0, 70}, ui::CENTER, ui::INK, false);
  goalTargetValueText = &ui::Label(goals.GetNode(), "Target", "", 72, {400, 100}, {-160, -20});
  // This list is separate from GoalArt::LIMIT_KINDS: a new limit kind must be added here too, and
  // the loop's count of 3 raised. Its order is also the left-to-right order of the markers.
  const LevelEventType limits[] = {LevelEventType::LOSE_CLIENT, LevelEventType::ANNOYED_CLIENT, LevelEventType::DROP_ITEMS};
  for (size_t i = 0; i < 3; ++i) {
    Node& limit = ui::Picture(goals.GetNode(), "Limit" + std::to_string(i), GoalArt::Icon(limits[i]), {90, 90},
                              {130.f + 110.f * static_cast<float>(i), -20})
                      .GetNode();
    additionalGoalViews.push_back({limits[i], &limit});
  }
  // Only main kinds get a variant, so SelectGoalVariant returns null for a limit kind.
  for (LevelEventType kind : GoalArt::MAIN_KINDS) goalViewVariants.push_back({kind, GoalArt::IconTag(kind)});

  ui::Label(frame, "BoostersCaption", "Boosters", 40, {300, 60}, {-370, -35}, ui::CENTER, ui::INK, false);
  ui::MakeButton(frame, "Info", ui::UiArt("button_round"), "?", {76, 76}, {-240, -35}, [this] { ShowBoostersInfo(); });
  chargeView = &MakeSlot(frame, "ChargeUp", BoosterType::CHARGE_UP, "booster_charge_up", SoundKey::ChargeUpActivation, {-260, -190});
  speedUpView = &MakeSlot(frame, "SpeedUp", BoosterType::SPEED_UP_SERVICES, "booster_speed_up", SoundKey::SpeedUpActivation, {0, -190});
  doubleUpView = &MakeSlot(frame, "DoubleUp", BoosterType::DOUBLE_UP_EARNINGS, "booster_double_up", SoundKey::DoubleUpActivation, {260, -190});
  playButton = &ui::MakeButton(frame, "Play", ui::UiArt("button_green"), "Play", {360, 120}, {0, -20}, [this] { StartLevel(); }, ui::BOTTOM);
}

void InitLevelPopup::Start() {
  // The slots must exist by now, which is why they are made in Awake. Their requests go through
  // OnBoosterAdd, so the choices are cancelled before this popup's own subscribers hear of it.
  for (BoosterView* view : {chargeView.Get(), speedUpView.Get(), doubleUpView.Get()})
    view->onBoosterAdd.Subscribe([this](BoosterType type) { OnBoosterAdd(type); });
}

void InitLevelPopup::Show() {
  const LevelData& level = GameManager::SelectCurrentLevel();
  const int index = PlayerData::Instance().CurrentLevelIndex();
  AnimatedPopup::Show();
  // Must run before the goals are filled in, because it hides the limit markers that the loop
  // below turns on.
  Clear();
  // The index counts from 0, so index 0 reads "Level 1".
  levelIndexText->text = "Level " + std::to_string(index + 1);
  const GoalViewVariant* variant = SelectGoalVariant(level.mainGoal.eventType);
  // For an EARN_COINS goal of 250 the text is "<sprite=1> 250"; without a variant it is just the
  // number.
  goalTargetValueText->text = (variant ? variant->iconTag + " " : std::string()) + std::to_string(level.mainGoal.targetValue);
  for (const auto& goal : level.additionalGoals)
    for (auto& view : additionalGoalViews)
      if (view.goalType == goal.eventType && view.node) view.node->SetActive(true);
  // Has to follow the loop above, as the row's width depends on which markers are on.
  LayOutGoalRow();
  for (BoosterView* view : {chargeView.Get(), speedUpView.Get(), doubleUpView.Get()}) view->UpdateView();
}

void InitLevelPopup::LayOutGoalRow() {
  // The target and the limits that show stand as one group in the middle of the panel.
  constexpr float TARGET_WIDTH = 220.f, LIMIT_STEP = 110.f, GAP = 30.f;
  std::vector<Node*> limits;
  for (auto& view : additionalGoalViews)
    if (view.node && view.node->ActiveSelf()) limits.push_back(view.node.Get());
  // With two limits the width is 220 + 30 + 2 × 110 = 470, so the row starts at -235: the target
  // is centred at -125 and the limits at 70 and 180, ending at 235. With no limits the target
  // stands at 0.
  const float width = TARGET_WIDTH + (limits.empty() ? 0.f : GAP + LIMIT_STEP * static_cast<float>(limits.size()));
  float x = -width / 2;
  Node& target = goalTargetValueText->GetNode();
  target.SetLocalPosition({x + TARGET_WIDTH / 2, target.LocalPosition().y});
  x += TARGET_WIDTH + GAP;
  for (Node* limit : limits) {
    limit->SetLocalPosition({x + LIMIT_STEP / 2, limit->LocalPosition().y});
    x += LIMIT_STEP;
  }
}

void InitLevelPopup::Clear() {
  for (BoosterView* view : {chargeView.Get(), speedUpView.Get(), doubleUpView.Get()}) view->Clear();
  for (auto& view : additionalGoalViews)
    if (view.node) view.node->SetActive(false);
}

void InitLevelPopup::StartLevel() {
  if (!onCloseAction.empty()) return;  // already closing: the level must start once
  onCloseAction.push_back([this] {
    // The three flags are read when OnClose runs this, not at the tap, so the slots must keep
    // their choices until then.
    onStartLevel(chargeView->Activated(), speedUpView->Activated(), doubleUpView->Activated());
  });
  UIManager::Instance().ClosePopUp();
}

void InitLevelPopup::ExitLevelInit() {
  // The same guard as in StartLevel: once Play has been tapped, an exit does nothing, and the
  // other way round.
  if (!onCloseAction.empty()) return;
  onCloseAction.push_back([this] { CancelBoosters(); });
  UIManager& manager = UIManager::Instance();
  manager.ClosePopUp();
  manager.ToMainScreenNoChecks();
}

void InitLevelPopup::ShowBoostersInfo() {
  // The choices are cancelled before the callback, so whatever it opens starts with none pending.
  CancelBoosters();
  onBoostersInfo();
}

void InitLevelPopup::OnBoosterAdd(BoosterType type) {
  CancelBoosters();
  onBoosterAdd(type);
}

void InitLevelPopup::CancelBoosters() {
  for (BoosterView* view : {chargeView.Get(), speedUpView.Get(), doubleUpView.Get()}) view->CancelBoosterActivation();
}

// Returns null for a value outside the three booster types.
BoosterView* InitLevelPopup::GetBoosterView(BoosterType type) const {
  switch (type) {
    case BoosterType::CHARGE_UP: return chargeView.Get();
    case BoosterType::SPEED_UP_SERVICES: return speedUpView.Get();
    case BoosterType::DOUBLE_UP_EARNINGS: return doubleUpView.Get();
  }
  return nullptr;
}

// The pointer leads into `goalViewVariants`, so it holds only while that vector is unchanged;
// Awake is what fills it.
const InitLevelPopup::GoalViewVariant* InitLevelPopup::SelectGoalVariant(LevelEventType type) const {
  for (const auto& variant : goalViewVariants)
    if (variant.goalType == type) return &variant;
  return nullptr;
}

void InitLevelPopup::PlayAudio(SoundKey key) { UIManager::Instance().PlayAudio(key); }

void InitLevelPopup::OnClose() {
  GetNode().SetActive(false);
  UIManager::Instance().UnlockInput();
  if (customOnCloseAction) {
    // Moved out and cleared before the call, so it runs once and may itself set a new action for
    // the next closing.
    auto action = std::move(customOnCloseAction);
    customOnCloseAction = nullptr;
    action();
  }
  // Working on a local copy lets an action queue another without upsetting the loop. Emptying the
  // member also lifts the guard in StartLevel and ExitLevelInit, which would otherwise ignore taps
  // at the next showing.
  auto actions = std::move(onCloseAction);
  onCloseAction.clear();
  for (auto& action : actions) action();
}

}  // namespace pawlish
