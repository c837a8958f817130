/*
 * Runs the win screen: it builds the popup's nodes once, then on a fresh Show splits the level's
 * coins into a basic part and one part per reward line and pays them out in steps. Control passes
 * from PayVisitors through PaySmiles, PayLikes and PayAdditionalGoal to ShowButtons, mostly by
 * timed delays. The steps share payout_, a number that changes with a new win or a close, so a
 * delayed step holding an old number does nothing. Being covered by another popup keeps that
 * number, and the payout carries on underneath. A watched advert sets a flag that Update turns
 * into a second flight of coins.
 */
#include "game/ui/WinPopup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/presentation/ButtonBlick.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/presentation/StarsEmitter.h"
#include "game/progress/PlayerData.h"
#include "game/store/AdsController.h"
#include "game/store/CustomEventsController.h"
#include "game/ui/GoalArt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr float PANEL_Y = -40.f;
constexpr float PANEL_WIDTH = 1100.f;
// The frame is sized to its reward block: the title and "Complete!" above it, the buttons below.
constexpr float MIN_PANEL_HEIGHT = 600.f;
constexpr float MAX_PANEL_HEIGHT = 780.f;
constexpr float HEADER_DEPTH = 195.f;   // frame top to the content area
constexpr float FOOTER_HEIGHT = 90.f;   // content area to the frame bottom, clear of the buttons
constexpr float HEAP_HEIGHT = 170.f;
constexpr float LINES_GAP = 25.f;       // heap to the first line
constexpr float LINE_STEP = 80.f;
constexpr float BUTTONS_HALF_SPACING = 190.f;  // collect and x2 either side of the middle

// One line of the breakdown: icon, amount, and the coins it pays on the right.
Node& RewardLine(Node& panel, const std::string& name, const std::string& icon, float y, Text** amount, Node** coins,
                 Text** coinsAmount) {
  // The y given here is only a starting place, since Layout restacks the lines that show. The
  // three labels and nodes go back through the out pointers so that the caller can fill and hide
  // them.
  Node& line = ui::Rect(panel, name, {800, 90}, {0, y});
  ui::Picture(line, "Icon", icon, {80, 80}, {-300, 0});
  *amount = &ui::Label(line, "Amount", "0", 46, {220, 80}, {-150, 0}, ui::CENTER, ui::INK, false);
  Node& counter = ui::Rect(line, "Coins", {300, 80}, {220, 0});
  ui::Picture(counter, "Coin", ui::Icon("coin"), {70, 70}, {-90, 0});
  *coinsAmount = &ui::Label(counter, "Value", "0", 46, {200, 80}, {30, 0});
  *coins = &counter;
  return line;
}

}  // namespace

// The label is also where the amount is kept: PayAdditionalGoal reads the number back from this
// text when it pays the line.
void WinPopup::AdditionalGoalView::Setup(int coinsCount) const {
  if (coinsCountText) coinsCountText->text = std::to_string(coinsCount);
}

// Builds the nodes that Show later fills, hides and moves. Nothing here depends on a particular
// win.
void WinPopup::Awake() {
  Node& node = GetNode();
  ui::Backdrop(node);
  // Behind the frame: turning rays and bursts of stars from the reward.
  rays_ = &ui::Picture(node, "Rays", ui::UiArt("rays"), {RAYS_SIZE, RAYS_SIZE}, {0, PANEL_Y + 90}).GetNode();
  ui::Rect(node, "Stars", {10, 10}, {0, PANEL_Y + 90}).AddComponent<StarsEmitter>();
  Image& frame = ui::Picture(node, "Panel", ui::UiArt("popup_frame"), {PANEL_WIDTH, MAX_PANEL_HEIGHT}, {0, PANEL_Y});
  frame.preserveAspect = false;
  Node& panel = frame.GetNode();
  ui::Picture(panel, "Banner", ui::UiArt("banner"), {700, 160}, {0, 0}, ui::TOP);
  levelCounterText = &ui::NumberedTitle(panel, "Level", "Title", 50, 60, {0, 9}, ui::TOP);
  ui::Label(panel, "Subtitle", "Complete!", 50, {500, 70}, {0, -150}, ui::TOP, ui::INK, false);
  // Stars either side of the heap.
  for (int side : {-1, 1}) {
    Node& star = ui::Picture(panel, side < 0 ? "StarLeft" : "StarRight", ui::Icon("star"), {110, 110}, {360.f * side, 130}).GetNode();
    stars_.emplace_back(&star);
  }

  Node& heap = ui::Picture(panel, "CoinsHeap", ui::Icon("coins_pile"), {170, 170}, {-110, 130}).GetNode();
  coinsHeap = &heap;
  // Coins leave from the heap, which pops as each one goes.
  coinFlight_ = &node.AddComponent<FlyingGroupController>();
  // Layout moves this same heap node, so the start of the flights follows the frame's height.
  coinFlight_->flyStartPosition = &heap;
  coinFlight_->flyAnimationTime = FLY_ANIMATION_TIME;
  coinFlight_->scaleAnimationTime = SCALE_ANIMATION_TIME;
  coinsText = &ui::Label(panel, "CoinsTotal", "0", 96, {260, 120}, {100, 130});

  Text* likesAmount = nullptr;
  Text* smilesAmount = nullptr;
  Text* fromLikes = nullptr;
  Text* fromSmiles = nullptr;
  Node* likesCoins = nullptr;
  Node* smilesCoins = nullptr;
  smileCounter = &RewardLine(panel, "Smiles", ui::Icon("smile"), 10, &smilesAmount, &smilesCoins, &fromSmiles);
  likeCounter = &RewardLine(panel, "Likes", ui::Icon("like"), -70, &likesAmount, &likesCoins, &fromLikes);
  smilesText = smilesAmount;
  likesText = likesAmount;
  coinsFromSmilesText = fromSmiles;
  coinsFromLikesText = fromLikes;
  // PaySmiles takes entry 0 and PayLikes entry 1, so the order here must match theirs.
  coinCounters = {smilesCoins, likesCoins};
  float y = -150;
  // One line per limit kind is made up front, and Show turns on those the level's goals use. The
  // amount label holds the kind's fixed pattern; only the coin value changes from win to win.
  for (LevelEventType kind : GoalArt::LIMIT_KINDS) {
    Text* amount = nullptr;
    Text* value = nullptr;
    Node* coins = nullptr;
    Node& line = RewardLine(panel, ToString(kind), GoalArt::Icon(kind), y, &amount, &coins, &value);
    amount->text = GoalArt::Pattern(kind);
    amount->fontSize = 34;
    amount->GetNode().SetLocalPosition({-80, 0});
    additionalGoalViews.push_back({kind, &line, coins, value});
    y -= 80;
  }
  collectButton = &ui::MakeButton(panel, "Collect", ui::UiArt("button_green"), "Collect", {320, 115}, {-BUTTONS_HALF_SPACING, -20},
                                  [this] { OnClose(); }, ui::BOTTOM);
  doubleButton = &ui::MakeButton(panel, "Double", ui::UiArt("button_yellow"), "", {320, 115}, {BUTTONS_HALF_SPACING, -20},
                                 [this] { OnDoubleReward(); }, ui::BOTTOM);
  ButtonBlick::Add(collectButton->GetNode());
  ui::Picture(doubleButton->GetNode(), "Ad", ui::Icon("ad"), {80, 80}, {-100, 4});
  ui::Label(doubleButton->GetNode(), "Label", "x2", 56, {180, 90}, {40, 6});
}

// Serves two cases: coming back from under another popup, which only resumes, and a new win, which
// resets the state and starts a payout.
void WinPopup::Show() {
  TweenManager& tweens = Game::Current().Tweens();
  if (covered_) {
    // Uncovered: this win's payout goes on where it is; running it again would pay twice.
    covered_ = false;
    GetNode().SetActive(true);
    if (closeWhenUncovered_) {
      closeWhenUncovered_ = false;
      // After compares payout_, which covering left unchanged, so this close still belongs to the
      // same win.
      After(0.3f, [this] { CloseWhenOnTop(); });
    }
    return;
  }
  // Ends the turn left from an earlier Show, so that two rotations never drive the rays together.
  tweens.KillByTarget(rays_.Get());
  rays_->SetLocalRotation(0);
  tweens.Rotate(*rays_, 360.f, RAYS_TURN_SECONDS).SetLoops(-1);
  doubleRewardVideoFinished = false;
  doubleRequested_ = false;
  payoutFinished_ = false;
  // From here on, delayed steps of an earlier win no longer match and fall away.
  ++payout_;
  PlayerData& player = PlayerData::Instance();
  // The index counts from zero, so index 4 is shown as level 5.
  levelCounterText->text = std::to_string(player.CurrentLevelIndex() + 1);
  LevelManager* level = GameManager::Instance().GetLevelManager();
  static const std::vector<LevelGoal> noGoals;
  const std::vector<LevelGoal>& goals = level ? level->currentAdditionalGoals : noGoals;
  currentCounterValue = 0;
  targetCounterValue = level ? level->levelStats.TotalCoins(goals) : 0;
  const int fromLikes = level ? level->levelStats.CoinsFromLikes() : 0;
  const int fromSmiles = level ? level->levelStats.CoinsFromSmiles() : 0;
  const int likes = level ? level->levelStats.Likes.Value() : 0;
  const int smiles = level ? level->levelStats.Smiles.Value() : 0;
  // What no line accounts for is the basic part. With a total of 100, 10 from likes, 20 from
  // smiles and a goal worth 15, this gives 70 and the goal loop lowers it to 55. A goal kind
  // without a line stays in the basic part.
  basicCoinsAmount = targetCounterValue - fromLikes - fromSmiles;
  coinsText->text = "0";
  coinsFromLikesText->text = std::to_string(fromLikes);
  coinsFromSmilesText->text = std::to_string(fromSmiles);
  likeCounter->SetActive(likes > 0);
  likesText->text = std::to_string(likes);
  smileCounter->SetActive(smiles > 0);
  smilesText->text = std::to_string(smiles);
  for (auto& view : additionalGoalViews) view.node->SetActive(false);
  for (const LevelGoal& goal : goals) {
    for (auto& view : additionalGoalViews) {
      if (view.goalType != goal.eventType) continue;
      view.node->SetActive(true);
      // Without a level the goals are the empty list, so this loop body never runs with a null
      // level.
      const int coins = level->levelStats.CoinsFromAdditionalGoal(goal);
      view.Setup(coins);
      basicCoinsAmount -= coins;
      break;
    }
  }
  std::vector<Node*> lines;
  // Smiles, likes, then goals: the same order in which the steps pay them, so the payout runs down
  // the frame.
  for (Node* line : {smileCounter.Get(), likeCounter.Get()}) {
    if (line->ActiveSelf()) lines.push_back(line);
  }
  for (auto& view : additionalGoalViews) {
    if (view.node->ActiveSelf()) lines.push_back(view.node.Get());
  }
  Layout(lines);
  // The coin values start hidden, and each payout step uncovers its own.
  for (auto& counter : coinCounters) counter->SetActive(false);
  for (auto& view : additionalGoalViews) view.coinCounter->SetActive(false);
  collectButton->GetNode().SetActive(false);
  doubleButton->GetNode().SetActive(false);
  GetNode().SetActive(true);
  // The coins' flights start from the heap where it stands at full size.
  Node* panel = GetNode().Find("Panel");
  if (panel) {
    // A pop still running from an earlier Show would go on changing the scale, so it is stopped
    // before full size is set.
    tweens.KillByTarget(panel);
    panel->SetLocalScale({1.f, 1.f});
  }
  PayVisitors();
  // A short pop in; the payout does not wait for it.
  if (panel) {
    // Shrinking must come after PayVisitors; done earlier, the flight would be set up with the
    // heap drawn in at 0.7 scale.
    panel->SetLocalScale({0.7f, 0.7f});
    tweens.Scale(*panel, 1.f, 0.3f).SetEase(Ease::OutBack);
  }
}

// Works in the panel's own coordinates, with zero at its middle and y upwards. Needs the lines
// already switched on or off, because the caller passes just those that show.
void WinPopup::Layout(const std::vector<Node*>& lines) {
  Node* panel = GetNode().Find("Panel");
  if (!panel) return;
  // The lines that show stack under the heap, so a level without likes leaves no gap; the frame
  // grows with them and the whole block sits in the middle of what is left.
  const float count = static_cast<float>(lines.size());
  const float linesHeight = lines.empty() ? 0.f : LINES_GAP + count * LINE_STEP;
  const float height = std::clamp(HEADER_DEPTH + HEAP_HEIGHT + linesHeight + FOOTER_HEIGHT, MIN_PANEL_HEIGHT, MAX_PANEL_HEIGHT);
  // With four lines the frame is 780 and the area 495, so the step becomes (495 - 170 - 25) / 4 =
  // 75 instead of 80.
  const float area = height - HEADER_DEPTH - FOOTER_HEIGHT;
  // Many lines in the tallest frame close up a little rather than run into the buttons.
  const float step = lines.empty() ? LINE_STEP : std::min(LINE_STEP, (area - HEAP_HEIGHT - LINES_GAP) / count);
  const float block = HEAP_HEIGHT + (lines.empty() ? 0.f : LINES_GAP + count * step);
  // Spare room is split evenly above and below. With no lines the frame is 600, the area 315 and
  // the block 170, so top is 300 - 195 - 72.5 = 32.5.
  const float top = height / 2 - HEADER_DEPTH - std::max(0.f, area - block) / 2;
  if (UIRect* rect = panel->GetComponent<UIRect>()) rect->size = {PANEL_WIDTH, height};
  const float panelY = ui::PopupFrameY(height, PANEL_Y);
  panel->SetLocalPosition({0, panelY});
  const float heapY = top - HEAP_HEIGHT / 2;
  coinsHeap->SetLocalPosition({-110, heapY});
  coinsText->GetNode().SetLocalPosition({100, heapY});
  for (auto& star : stars_) star->SetLocalPosition({star->LocalPosition().x, heapY});
  float y = top - HEAP_HEIGHT - LINES_GAP - step / 2;
  for (Node* line : lines) {
    line->SetLocalPosition({0, y});
    // A closer step shrinks the line to match: 75 / 80 draws it at 0.9375, so neighbours keep
    // their proportions.
    line->SetLocalScale(Vec2{1, 1} * (step / LINE_STEP));
    y -= step;
  }
}

// Runs the step only if the popup still exists and payout_ has not moved on since the call. That
// check is what lets callers capture a bare this in their steps.
void WinPopup::After(float seconds, std::function<void()> step) {
  const int payout = payout_;
  Ref<WinPopup> self(this);
  Game::Current().GetScheduler().Delay(seconds, [self, payout, step] {
    if (self && self->payout_ == payout) step();
  });
}

// Sends the amount as count coins and calls onAllLanded once the landing callback has run count
// times. It does not check payout_, so a callback that continues the payout must do so itself.
void WinPopup::FlyCoins(int amount, int count, float firstDelay, std::function<void()> onAllLanded) {
  auto landed = std::make_shared<int>(0);
  Ref<WinPopup> self(this);
  coinFlight_->ActivateFlight(
      FlyingObjectType::Coin, amount, count, *FlyingStuffController::Instance().pawCoinDefaultTarget,
      [landed, count, onAllLanded](int share) {
        // The player is credited without looking at the popup, so coins still in the air count
        // even if it has gone. Only the counter on screen needs self.
        PlayerData::Instance().AddSoftCurrency(share);
        if (++*landed == count && onAllLanded) onAllLanded();
      },
      0.1f,
      [self](int share) {
        if (!self) return;
        self->currentCounterValue += share;
        self->coinsText->text = std::to_string(self->currentCounterValue);
      },
      firstDelay);
}

// Gives 0 for a missing label and for text that std::stoi rejects by throwing, such as an empty
// string.
int WinPopup::ReadAmount(const Text* text) {
  if (!text) return 0;
  try {
    return std::stoi(text->text);
  } catch (...) {
    return 0;
  }
}

// The one step that waits for its coins: smiles begin when the last basic coin has landed, while
// later steps go by the clock.
void WinPopup::PayVisitors() {
  const int payout = payout_;
  Ref<WinPopup> self(this);
  FlyCoins(basicCoinsAmount, BASIC_COINS_AMOUNT, 0.5f, [self, payout] {
    if (self && self->payout_ == payout) self->PaySmiles();
  });
}

// A zero amount sends no coins, but the pause still runs, so the chain goes on either way. Counted
// from here, likes come at 0.5 s and the first goal at 1.6 s; with two goal lines the buttons
// appear at 3.8 s.
void WinPopup::PaySmiles() {
  coinCounters[0]->SetActive(true);
  if (coinsFromSmilesText->text != "0") FlyCoins(ReadAmount(coinsFromSmilesText.Get()), ADDITIONAL_COINS_AMOUNT, 0.f, nullptr);
  After(0.5f, [this] { PayLikes(); });
}

void WinPopup::PayLikes() {
  coinCounters[1]->SetActive(true);
  if (coinsFromLikesText->text != "0") FlyCoins(ReadAmount(coinsFromLikesText.Get()), ADDITIONAL_COINS_AMOUNT, 0.f, nullptr);
  After(1.1f, [this] { PayAdditionalGoal(0); });
}

void WinPopup::PayAdditionalGoal(size_t index) {
  while (index < additionalGoalViews.size() && !additionalGoalViews[index].node->ActiveSelf()) ++index;
  // Reached at once when no goal line shows, or after the last one has had its pause.
  if (index >= additionalGoalViews.size()) {
    ShowButtons();
    return;
  }
  const AdditionalGoalView& view = additionalGoalViews[index];
  view.coinCounter->SetActive(true);
  if (view.coinsCountText->text != "0") FlyCoins(ReadAmount(view.coinsCountText.Get()), ADDITIONAL_COINS_AMOUNT, 0.f, nullptr);
  // Passes the index on, not the view; the next call skips hidden lines from there.
  After(1.1f, [this, index] { PayAdditionalGoal(index + 1); });
}

// Ends the chain. Until payoutFinished_ is set here, OnDoubleReward ignores presses.
void WinPopup::ShowButtons() {
  collectButton->GetNode().SetActive(true);
  ShowDoubleButton(AdsController::IsRewardedVideoAvaliable());
  payoutFinished_ = true;
}

void WinPopup::ShowDoubleButton(bool shown) {
  doubleButton->GetNode().SetActive(shown);
  // Collect alone stands in the middle.
  Node& collect = collectButton->GetNode();
  // Only x changes; y keeps the place the button was given in Awake.
  collect.SetLocalPosition({shown ? -BUTTONS_HALF_SPACING : 0.f, collect.LocalPosition().y});
}

void WinPopup::OnDoubleReward() {
  // One doubled payout per win: the button goes as soon as it is pressed, so neither a second
  // press nor one while the advert plays can ask again.
  if (!payoutFinished_ || doubleRequested_) return;
  doubleRequested_ = true;
  ShowDoubleButton(false);
  const int payout = payout_;
  Ref<WinPopup> self(this);
  // The first callback only raises a flag, and Update starts the payout from it. The second
  // reopens the offer, but only for the win that asked.
  AdsController::ShowRewardedVideo(
      [self] {
        if (self) self->doubleRewardVideoFinished = true;
      },
      [self, payout] {
        // Not watched to the end: the offer stands while another advert is there to watch.
        if (!self || self->payout_ != payout) return;
        self->doubleRequested_ = false;
        self->ShowDoubleButton(AdsController::IsRewardedVideoAvaliable());
      });
}

void WinPopup::Update(float) {
  if (!doubleRewardVideoFinished) return;
  // Cleared before the payout starts, so one finished advert pays once.
  doubleRewardVideoFinished = false;
  OnDoubleRewardEarned();
}

// The shares add to currentCounterValue, so the counter climbs on from the first payout's sum
// rather than from zero. The popup closes itself 0.3 s after the last coin lands.
void WinPopup::OnDoubleRewardEarned() {
  CustomEventsController::RewardedAdFinish("double_reward");
  const int payout = payout_;
  Ref<WinPopup> self(this);
  FlyCoins(GameManager::Instance().GetCurrentLevelReward(), BASIC_COINS_AMOUNT, 0.5f, [self, payout] {
    if (self && self->payout_ == payout) self->After(0.3f, [self] { self->CloseWhenOnTop(); });
  });
}

void WinPopup::OnClose() { UIManager::Instance().ClosePopUp(); }

// ClosePopUp is not told which popup to close, so it is called only while this one is on top.
// Otherwise the close is noted, and Show carries it out once this popup is uncovered.
void WinPopup::CloseWhenOnTop() {
  if (UIManager::Instance().Top() == this)
    OnClose();
  else
    closeWhenUncovered_ = true;
}

void WinPopup::OnDisable() {
  // Covered by another popup (still stacked) the payout runs on; closed, it stops.
  UIManager* ui = Game::HasCurrent() ? Game::Current().FindSceneSingleton<UIManager>() : nullptr;
  // Keeping payout_ as it is lets the pending steps go on, and covered_ tells the next Show to
  // resume instead of paying anew.
  if (ui && ui->StackContains(this)) {
    covered_ = true;
    return;
  }
  // Makes the pending steps stale; coins already flying still reach the player through FlyCoins.
  ++payout_;
}

void WinPopup::Close() {
  // With both flags down, the next Show is taken as a new win and not as a return from cover.
  covered_ = closeWhenUncovered_ = false;
  ++payout_;
  GetNode().SetActive(false);
  // Called last, when the popup is already hidden and its payout cancelled, so listeners find it
  // closed.
  onClose();
}

}  // namespace pawlish
