/*
 * Drives a visitor from walking in to walking out. Setup copies the visitor's data and creates its
 * order; Update walks it to targetSlot, and reaching the reception slot shows the order and starts
 * the patience clock. From there two things compete: the clock, which moves through the patience
 * levels until the visitor gives up, and deliveries, which arrive in OnOrderUpdated, add to the
 * payment and win patience back. Both ends play an emotion and then call Leave, which can also be
 * called directly and takes effect once. Leave announces payment and departure to the subscribers
 * and sends the visitor to the exit, where Update destroys its node.
 */
#include "game/level/VisitorController.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/EnumTable.h"
#include "game/floor/Animal.h"
#include "game/floor/InventoryController.h"
#include "game/floor/Item.h"
#include "game/floor/Slot.h"
#include "game/floor/TimerView.h"
#include "game/level/GameManager.h"
#include "game/base/AudioService.h"
#include "game/base/Invokation.h"
#include "game/base/TimedProcess.h"
#include "game/level/LevelManager.h"
#include "game/level/OrderView.h"
#include "game/level/PaymentValue.h"
#include "game/level/VisitorFigure.h"
#include "game/level/VisitorQueueSlot.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

constexpr int FIRST_LEVEL_INDEX_WITH_LIKES = 5;
constexpr int FIRST_LEVEL_INDEX_WITH_SMILES = 19;
// Compared with a squared length, so a visitor has arrived when it is closer than 0.1 units.
constexpr float ARRIVED_SQR_DISTANCE = 0.01f;

LevelManager* Level() { return GameManager::Instance().GetLevelManager(); }

bool MainGoalCounts(const LevelManager& level, LevelEventType type) { return level.MainGoal().eventType == type; }

// The goal display catches up with the count once the effect has landed.
std::function<void()> ShowGoalOnLanding(LevelManager& level, LevelEventType type) {
  // The total is read on landing, not when the effect starts. If 3 likes and then 2 more are given
  // from zero before the first effect lands, that landing already shows 5. The Ref covers a level
  // that is gone by then.
  return [ref = Ref<LevelManager>(&level), type] {
    if (!ref) return;
    const auto& stats = ref->levelStats;
    ref->onGoalCount(type, type == LevelEventType::GET_LIKES ? stats.Likes.Value() : stats.Smiles.Value());
  };
}

}  // namespace

void VisitorController::Start() {
  if (ordersView) tapSub_ = ordersView->onOrderTap.Subscribe([this] { OrderTap(); });
}

// Both callbacks hold a plain pointer to this visitor, so neither may fire after it is destroyed.
void VisitorController::OnDestroy() {
  if (emotionRoutine_) Invokation::StopRoutine(emotionRoutine_);
  if (patience_) patience_->StopTimer();
}

VisitorFigure* VisitorController::Figure() const {
  // A failed search is remembered too, so a figure added after the first call is not found.
  if (!figureLooked_) {
    figureLooked_ = true;
    figure_ = dynamic_cast<Component*>(GetNode().GetComponentInChildren<VisitorFigure>(true));
  }
  return dynamic_cast<VisitorFigure*>(figure_.Get());
}

TimerView* VisitorController::Timer() const { return timer.Get(); }

TimedProcess& VisitorController::PatienceProcess() {
  if (!patience_) patience_ = TimedProcess::Of(GetNode());
  return *patience_;
}

int VisitorController::SortOrder() const {
  const VisitorFigure* figure = Figure();
  return figure ? figure->SortingOrder() : figureSortingOrder;
}

std::string VisitorController::ToString() const { return GetNode().Name() + " (VisitorController)"; }

void VisitorController::Setup(const VisitorEntity& visitor, int index) {
  visitorIndex = index;
  visitorData = visitor.Clone();
  if (VisitorFigure* figure = Figure()) figure->Setup(visitorData.visitorType);
  orderState = std::make_unique<Order>(visitorData);
  orderSub_ = orderState->onOrderUpdated.Subscribe([this](const std::vector<Carriable*>& c) { OnOrderUpdated(c); });
  // The entity must carry patienceDurations. StartPatienceLevel indexes the list with levels 0 to
  // 2 unchecked, so it needs at least three entries: given two, the fill below adds the default
  // for level 2.
  patienceDurations = *visitorData.patienceDurations;
  if (patienceDurations.size() < PATIENCE_LEVELS) {
    Log::Error(ToString() + ": " + std::to_string(patienceDurations.size()) +
               " patience durations; the missing levels take the default durations");
    for (size_t i = patienceDurations.size(); i < PATIENCE_LEVELS; ++i)
      patienceDurations.push_back(VisitorEntity::DEFAULT_PATIENCE_DURATIONS[i]);
  }
  speed = movementSpeed;
}

void VisitorController::Walk() {
  moving = true;
  if (VisitorFigure* figure = Figure()) figure->Walk();
}

void VisitorController::MoveToQueueSlot(VisitorQueueSlot& slot) {
  targetSlot = slot;
  Walk();
}

void VisitorController::SetReceptionSlot(VisitorQueueSlot& slot) { receptionSlot = slot; }

void VisitorController::SetOrdering(int ordering) {
  sortingOrder = ordering;
  if (tapHandler) tapHandler->SetDrawOrder(ordering);
  if (VisitorFigure* figure = Figure())
    figure->SetSortingOrder(ordering);
  else
    GetNode().SetDrawOrder(ordering);
  // The pet is drawn one step above its visitor: with ordering 20 it gets 21.
  if (animalslot) animalslot->SetSortingOrder(ordering + 1);
}

void VisitorController::Update(float dt) {
  if (GameManager::Pause() || !moving || !targetSlot) return;
  const Vec2 d = targetSlot->GetNode().Position() - GetNode().Position();
  if (d.SqrMagnitude() < ARRIVED_SQR_DISTANCE) {
    // Cleared before the arrival is handled, because reaching the reception can end in Leave,
    // which starts a new walk; clearing it afterwards would stop that walk.
    moving = false;
    if (VisitorFigure* figure = Figure()) figure->Idle(false);
    if (targetSlot == receptionSlot) {
      OnWalkedToReception();
    } else if (targetSlot == exitSlot) {
      GetNode().SetActive(false);
      GetNode().Destroy();
    }
    return;
  }
  // A long frame must not carry the visitor past its place, or it would swing around it.
  const float length = d.Length();
  const Vec2 step = d / length * std::min(speed * dt, length);
  if (VisitorFigure* figure = Figure()) figure->TurnInDirection(step);
  GetNode().SetPosition(GetNode().Position() + step);
}

void VisitorController::OnWalkedToReception() {
  MakeOrder();
  onReception = true;
  PlaySound(appearAtReceptionSound);
  onReceptionReached();
}

void VisitorController::MakeOrder() {
  if (ordersView) ordersView->Setup(visitorData);
  StartPatienceTimer();
  if (ordersView) ordersView->Display(true);
}

// A visitor flagged to start red begins at level 2, which sends the annoyed event at once.
void VisitorController::StartPatienceTimer() {
  PatienceProcess().StopTimer();
  StartPatienceLevel(visitorData.startWithRedPatience ? 2 : 0, 0.0f);
}

// Levels 0, 1 and 2 are the patience stages, 0 being the best; anything above 2 means patience has
// run out, and negative values count as 0. fillAmount is the part of the stage already used. Each
// expiry starts the next level, so an unserved visitor goes 0, 1, 2 and then 3, where it is lost
// and leaves angry.
void VisitorController::StartPatienceLevel(int patienceLevel, float fillAmount) {
  const int level = std::max(patienceLevel, 0);
  if (patienceLevel == 2) {
    if (LevelManager* manager = Level()) manager->SendLevelEvent(LevelEventType::ANNOYED_CLIENT, 1);
  } else if (level > 2) {
    if (LevelManager* manager = Level()) manager->SendLevelEvent(LevelEventType::LOSE_CLIENT, 1);
    if (ordersView) ordersView->Display(false);
    // UpdateOrder turns deliveries away from now on, while the angry emotion still plays.
    if (orderState) orderState->enabledForCompletion = false;
    leaving = true;
    PlaySound(angrySound);
    Emotion(false, [this] { Leave(); });
    return;
  }
  // The annoyed event may have ended the level and sent this visitor out already.
  if (walkingOut_) return;
  currentPatienceLevel = level;
  if (timer && static_cast<size_t>(level) < patienceColors.size())
    timer->SetTimerSprite(patienceColors[static_cast<size_t>(level)]);
  if (patienceFace && static_cast<size_t>(level) < patienceFaces.size())
    patienceFace->picture = patienceFaces[static_cast<size_t>(level)];
  // The timer is shown but no clock is started, so the level does not drop by itself.
  if (visitorData.infinitePatience) {
    if (timer) timer->Display(true);
    return;
  }
  // The callback reads currentPatienceLevel when the time is up, which is why the field is set
  // before the clock starts.
  PatienceProcess().StartTimer(patienceDurations[static_cast<size_t>(level)],
                               [this] { StartPatienceLevel(currentPatienceLevel + 1, 0.0f); }, fillAmount);
}

void VisitorController::StartNormalTimer() {
  PatienceProcess().StopTimer();
  // Must be cleared first, or StartPatienceLevel would return before starting the clock. The
  // restart is at level 0 even for a visitor that began with red patience.
  visitorData.infinitePatience = false;
  StartPatienceLevel(0, 0.0f);
}

void VisitorController::TakeAnimal(Animal& animal) {
  if (!animalslot) {
    // Without a place to carry it the pet leaves the salon with the visitor all the same.
    animal.GetNode().SetParent(&GetNode(), true);
    return;
  }
  animalslot->Insert(animal, true);
  animalslot->SetSortingOrder(sortingOrder + 1);
  if (VisitorFigure* figure = Figure()) figure->SetHasPet(true);
}

void VisitorController::UpdateOrder(InventoryController& inventory) {
  if (orderState && orderState->enabledForCompletion) orderState->UpdateWith(inventory);
}

// Receives what the order accepted from one delivery; an empty list means that nothing fitted. A
// wrong delivery costs no patience and leaves the clock running.
void VisitorController::OnOrderUpdated(const std::vector<Carriable*>& carriables) {
  LevelManager* level = Level();
  if (carriables.empty()) {
    Log::Info("VisitorController.TakeCarriables: <color=red>brought no acceptable carriables to visitor</color>");
    PlaySound(wrongOrderSound);
    if (feedback) feedback->ShowWrongDelivery();
  } else {
    // Priced at the patience level the delivery met, so this has to come before the level is
    // raised below. Partial deliveries add up until the visitor leaves.
    currentPayment += PaymentValue(carriables, currentPatienceLevel, visitorData, level ? level->rewardMultiplier : 1.0f,
                                   GetNode().Name());
    if (currentPatienceLevel == 0 && PlayerData::Instance().CurrentLevelIndex() >= FIRST_LEVEL_INDEX_WITH_LIKES)
      GiveLikes(static_cast<int>(carriables.size()));
    else
      giveSmileOnCompletion = false;

    PatienceProcess().StopTimer();
    if (!orderState->Completed()) {
      // A partial delivery wins back one level but keeps the used share: if the clock reads 0.4 at
      // level 2, level 1 starts with 0.4 already used. At level 0 there is nothing better to
      // return to, so the -1 below becomes a fresh level 0.
      const float used = PatienceProcess().CurrentFillAmount();
      if (currentPatienceLevel > 0)
        StartPatienceLevel(currentPatienceLevel - 1, used);
      else
        StartPatienceLevel(-1, 0.0f);
      if (VisitorFigure* figure = Figure()) figure->PartOfOrderReceived();
      PlaySound(happySound);
    }
  }

  if (ordersView) ordersView->OnOrderCompleted(carriables);
  for (Carriable* carriable : carriables) {
    // A pet is passed on to the counter, where it waits for the visitor to leave, so unlike other
    // items it must not be destroyed.
    if (auto* pet = dynamic_cast<Animal*>(carriable)) {
      onAnimalAccepted(*pet);
    } else {
      carriable->GetNode().SetActive(false);
      carriable->GetNode().Destroy();
    }
  }
  if (!orderState->Completed()) {
    onOrderUpdated();
    return;
  }

  onOrderComplete();
  // The level's coin count grows as soon as the order is complete; the counter gets the same
  // amount later, when Leave announces the payment.
  if (level) level->levelStats.Coins.SetValue(level->levelStats.Coins.Value() + currentPayment);
  if (feedback) feedback->ShowPayment(currentPayment, currentPatienceLevel == 0);
  if (currentPatienceLevel == 0 && giveSmileOnCompletion &&
      PlayerData::Instance().CurrentLevelIndex() >= FIRST_LEVEL_INDEX_WITH_SMILES)
    GiveSmile();
  if (level) level->SendLevelEvent(LevelEventType::SERVE_CLIENTS, 1);
  if (level) level->onGoalProgress(LevelEventType::SERVE_CLIENTS, 1);
  if (ordersView) {
    ordersView->Clear();
    ordersView->Display(false);
  }
  if (timer) timer->Display(false);
  orderState->enabledForCompletion = false;
  leaving = true;
  Emotion(true, [this] { Leave(); });
  PlaySound(happySound);
}

void VisitorController::GiveLikes(int count) {
  LevelManager* level = Level();
  if (!level) return;
  // The count changes at once; only the goal display may wait. It waits when likes are the main
  // goal and somebody listens who can run the landing callback.
  level->levelStats.Likes.SetValue(level->levelStats.Likes.Value() + count);
  if (!onLikesGiven.Empty() && MainGoalCounts(*level, LevelEventType::GET_LIKES)) {
    onLikesGiven(ShowGoalOnLanding(*level, LevelEventType::GET_LIKES));
    return;
  }
  onLikesGiven(nullptr);
  level->onGoalCount(LevelEventType::GET_LIKES, level->levelStats.Likes.Value());
}

void VisitorController::GiveSmile() {
  LevelManager* level = Level();
  if (!level) return;
  level->levelStats.Smiles.SetValue(level->levelStats.Smiles.Value() + 1);
  if (!onSmileGiven.Empty() && MainGoalCounts(*level, LevelEventType::GET_SMILES)) {
    onSmileGiven(ShowGoalOnLanding(*level, LevelEventType::GET_SMILES));
    return;
  }
  level->onGoalCount(LevelEventType::GET_SMILES, level->levelStats.Smiles.Value());
  onSmileGiven(nullptr);
}

void VisitorController::Emotion(bool happy, std::function<void()> after) {
  if (VisitorFigure* figure = Figure()) {
    // The figure calls back when its emotion ends, and the visitor may be gone by then, so the
    // callback checks the Ref first.
    const Ref<VisitorController> self(this);
    auto guarded = [self, after] { if (self) after(); };
    if (happy)
      figure->Happy(guarded);
    else
      figure->PissOff(guarded);
    return;
  }
  emotionRoutine_ = Invokation::InvokeAfter(EMOTION_SECONDS, std::move(after), true);
}

void VisitorController::Leave() {
  if (walkingOut_) return;
  // Set before any subscriber is called, so that a callback leading back to Leave returns at once.
  walkingOut_ = true;
  if (emotionRoutine_) Invokation::StopRoutine(emotionRoutine_);
  emotionRoutine_ = 0;
  Log::Info(ToString() + ": Leave");
  orderSub_.Reset();
  onReception = false;
  LevelManager* level = Level();
  // A served visitor sent out after play has ended does not pay. Payment is announced before
  // departure, while the counter is still subscribed.
  if (orderState && orderState->Completed() && level && level->InGame()) {
    onVisitorLeftPayment(currentPayment);
    onVisitorPayment();
  }
  onVisitorLeft(*this);
  onVisitorLeave();
  // A clock left running would reach level 3 on the way out and report a lost client, because that
  // branch does not check walkingOut_.
  PatienceProcess().StopTimer();
  if (timer) timer->Display(false);
  // The slot is freed only if it still holds this visitor; the counter may have emptied it or
  // given it to another.
  if (targetSlot && targetSlot->visitor == Ref<VisitorController>(this)) targetSlot->visitor.Reset();
  if (ordersView) {
    ordersView->Display(false);
    ordersView->Clear();
  }
  if (level && level->CanBeFinished()) level->OnGameEnd();
  if (!exitSlot) {
    Log::Warning(ToString() + ": no exit to walk to; the visitor goes at once");
    GetNode().Destroy();
    return;
  }
  // Update destroys the node once the visitor reaches this slot.
  targetSlot = exitSlot;
  Walk();
}

}  // namespace pawlish
