/*
 * Runs one lesson at a time as a state machine driven by game events.
 * StartAppropriateTutorialBlock picks a block and schedules its first step; ActivateCurrentStep
 * shows a step and subscribes to its end event; ShowNextTutorialStep moves on, by way of a standby
 * if the next step has a start event, until FinishTutorialBlock closes the lesson. They share the
 * current block, the step index, two event subscriptions and one pending timer, which
 * ResetCurrentTutorialData returns to idle. ListenToEnd and ListenToStart turn authored actions
 * into subscriptions, an empty one meaning there is nothing to wait for.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/base/Invokation.h"
#include "game/base/TutorialFlags.h"
#include "game/floor/AssistantController.h"
#include "game/floor/FoodNode.h"
#include "game/floor/InventoryController.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/ShopNode.h"
#include "game/floor/SpawnNode.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/level/VisitorController.h"
#include "game/progress/PlayerData.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/BoosterView.h"
#include "game/ui/DeliveryPopup.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/LocationCardView.h"
#include "game/ui/LocationsPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PowerupView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/UpgradesView.h"

namespace pawlish {
namespace {

// Steps that end with the assistant taking something. ActivateCurrentStep empties the inventory
// and stops the assistant before showing them.
bool NeedsEmptyHands(TutorialStepEndAction action) {
  using enum TutorialStepEndAction;
  switch (action) {
    case AnimalPickedUp_1: case AnimalPickedUp_2: case AnimalPickedUp_3: case GetAnimalAfterGrooming_1:
    case GetAnimalAfterGrooming_2: case GetPetFood: case GetItem_1: case GetAnimalAfterBath_1:
      return true;
    default:
      return false;
  }
}

// Works as a pair with RestoresServices: services speed up when a step that starts one is shown,
// and return to normal when the step that takes the animal back ends.
bool SpeedsUpServices(TutorialStepEndAction action) {
  using enum TutorialStepEndAction;
  return action == StartGrooming_1 || action == StartGrooming_2 || action == StartBath_1;
}

bool RestoresServices(TutorialStepEndAction action) {
  using enum TutorialStepEndAction;
  return action == GetAnimalAfterGrooming_1 || action == GetAnimalAfterGrooming_2 || action == GetAnimalAfterBath_1;
}

// Null when there is no level, when no node has the tag, or when the node is of another type.
// Callers treat all three as "nothing to listen to".
template <class T>
T* Station(LevelManager* level, InteractableTag tag) {
  return level ? dynamic_cast<T*>(level->GetInteractableNodeWithTag(tag)) : nullptr;
}

// Lets one plain handler serve callbacks of any signature by dropping their arguments. A null
// source gives an empty subscription, so callers can pass on a failed lookup without a check of
// their own.
template <class... Args>
Subscription Listen(Callback<Args...>* source, std::function<void()> handler) {
  if (!source) return {};
  return source->Subscribe([handler = std::move(handler)](Args...) { handler(); });
}

}  // namespace

TutorialManager* TutorialManager::Find() {
  return Game::HasCurrent() ? Game::Current().FindSceneSingleton<TutorialManager>() : nullptr;
}

void TutorialManager::Install() {
  // Cleared first so that a second Install does not make each event run its handler twice.
  wired_.Clear();
  if (level) {
    wired_.Add(level->onLevelStarted, [this] {
      // The drop has to come first: while a lesson is current, StartAppropriateTutorialBlock
      // returns at once.
      DropLessonLeftBehind(false);
      StartAppropriateTutorialBlock();
    });
    // Losing or quitting resets without marking anything as completed, so an unfinished lesson can
    // be found again later.
    wired_.Add(level->onLose, [this] { ResetCurrentTutorialData(); });
    wired_.Add(level->onQuit, [this] { ResetCurrentTutorialData(); });
  }
  if (ui) {
    wired_.Add(ui->onReturnToMainScreen, [this] {
      DropLessonLeftBehind(true);
      StartAppropriateTutorialBlock();
    });
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (AnimatedPopup* popup : {static_cast<AnimatedPopup*>(ui->upgradesPopup.Get()),
                                 static_cast<AnimatedPopup*>(ui->initLevelPopup.Get()),
                                 static_cast<AnimatedPopup*>(ui->locationsPopup.Get())})
      if (popup) wired_.Add(popup->onOpenEvent, [this] { StartAppropriateTutorialBlock(); });
  }
  // Covers conditions that already hold now, for which none of the events above may come.
  StartAppropriateTutorialBlock();
}

void TutorialManager::DropLessonLeftBehind(bool leftLevel) {
  // A lesson goes only if it belongs to the place being left. When a level starts, leftLevel is
  // false: a lesson with a Level condition gives true != false and stays, a PreLevel lesson gives
  // false != false and is dropped. Back on the main screen it is the other way round.
  if (!currentTutorialBlock || currentTutorialBlock->HasConditionOfType(ConditionType::Level) != leftLevel) return;
  // Its steps wait for things of a place the player has left; kept, it would hold visitors and
  // offers for good.  Not completed, it comes back when its conditions hold again.
  Log::Info("Tutorial: lesson \"" + currentTutorialBlock->tutorialBlockID + "\" is left unfinished");
  ResetCurrentTutorialData();
}

// The timer and the subscriptions hold handlers that capture `this`, so they must not outlive the
// component.
void TutorialManager::OnDestroy() {
  CancelPendingActivation();
  wired_.Clear();
  currentStepStartEvent.Reset();
  currentStepEndEvent.Reset();
}

TutorialSituation TutorialManager::Situation() const {
  TutorialSituation now;
  // The stored index counts from 0 and the authored conditions from 1: index 4 is matched by a
  // requiredValue of "5".
  now.levelNumber = PlayerData::Instance().CurrentLevelIndex() + 1;
  now.playing = level && level->isPlaying;
  if (ui) {
    now.upgradesPopupOpen = ui->upgradesPopup && ui->upgradesPopup->GetNode().ActiveSelf();
    now.levelInitPopupOpen = ui->initLevelPopup && ui->initLevelPopup->GetNode().ActiveSelf();
    now.locationsPopupOpen = ui->locationsPopup && ui->locationsPopup->GetNode().ActiveSelf();
  }
  return now;
}

// Null without a lesson, before the first step and past the last one. ShowNextTutorialStep relies
// on the last case to notice the end of a lesson.
const TutorialStep* TutorialManager::CurrentStep() const {
  if (!currentTutorialBlock || currentTutorialStepIndex < 0 ||
      currentTutorialStepIndex >= static_cast<int>(currentTutorialBlock->tutorialSteps.size()))
    return nullptr;
  return &currentTutorialBlock->tutorialSteps[static_cast<size_t>(currentTutorialStepIndex)];
}

VisitorController* TutorialManager::TutorialVisitor() const {
  return reception ? reception->GetVisitorController() : nullptr;
}

void TutorialManager::SetFlags(bool stepActive, bool deliveriesBlocked) {
  TutorialFlags::Current().someTutorialStepActive = stepActive;
  PlayerData::Instance().deliveriesBlocked = deliveriesBlocked;
}

void TutorialManager::StartAppropriateTutorialBlock() {
  // A running lesson is never replaced. This is what allows every popup opening to call here.
  if (currentTutorialBlock || !lessonsOn) return;
  const PlayerData& player = PlayerData::Instance();
  // The pointer leads into tutorialData, which therefore must not be reloaded or changed while a
  // lesson runs.
  currentTutorialBlock = tutorialData.TryGetTutorialBlock(
      Situation(), [&player](const std::string& id) { return player.TutorialBlockCompleted(id); });
  if (currentTutorialBlock) PlayerData::Instance().deliveriesBlocked = currentTutorialBlock->closeAllUI;
  // The block is already set at this point, so a popup event that leads back into this method
  // stops at the check above.
  if (currentTutorialBlock && currentTutorialBlock->closeAllUI && ui) ui->CloseAllPopups();
  if (!currentTutorialBlock) return;
  Log::Info("Tutorial: lesson \"" + currentTutorialBlock->tutorialBlockID + "\" starts");
  TutorialFlags::Current().someTutorialStepActive = true;
  currentTutorialStepIndex = 0;
  // A lesson inside a level stops the clock at once, before its first step appears, and waits 0.5
  // s instead of 0.15 s. ResetCurrentTutorialData lets the clock run again.
  if (currentTutorialBlock->HasConditionOfType(ConditionType::Level)) {
    if (level) level->FreezeTimer(true);
    ActivateAfter(LEVEL_BLOCK_DELAY);
  } else {
    ActivateAfter(STEP_DELAY);
  }
}

// At most one activation is pending: a new call replaces the earlier one instead of adding to it.
void TutorialManager::ActivateAfter(float seconds) {
  CancelPendingActivation();
  // Engine time: the pause the lessons themselves cause must not hold them.
  pending_ = Invokation::InvokeAfter(seconds, [this] {
    // The routine is already running, so its handle is forgotten first; otherwise
    // ActivateCurrentStep would try to stop the very routine that called it.
    pending_ = 0;
    ActivateCurrentStep();
  }, false);
}

void TutorialManager::CancelPendingActivation() {
  if (pending_) Invokation::StopRoutine(pending_);
  pending_ = 0;
}

// Reached from the timer or from a start event. Both are cancelled first, so that the other one
// cannot activate the same step again.
void TutorialManager::ActivateCurrentStep() {
  CancelPendingActivation();
  currentStepStartEvent.Reset();
  currentStepEndEvent.Reset();
  const TutorialStep* step = CurrentStep();
  if (!step) return;
  const TutorialStepEndAction end = step->tutorialStepEndAction;
  // Done before the end event is subscribed, so nothing dropped here can end the step.
  if (NeedsEmptyHands(end) && assistant) {
    if (assistant->inventory) assistant->inventory->DropAllItems();
    assistant->Stop();
  }
  stepShowing_ = true;
  if (tutorialPanel) tutorialPanel->ShowTutorialStep(*step);
  if (ui) {
    // A step ended by a tap gets it through onScreenTap, so the screens' own input can be blocked.
    // For every other end action the player has to be able to use the controls.
    if (end == TutorialStepEndAction::ScreenClicked) ui->BlockInput();
    else ui->UnlockInput();
  }
  Subscription ended = ListenToEnd(end, [this] { ShowNextTutorialStep(); });
  // Without a replacement the lesson would never move on. onScreenTap belongs to this component,
  // so it can always be subscribed to.
  if (!ended) {
    Log::Error("Tutorial: step \"" + step->tutorialStepID + "\" waits for " + ToString(end) +
               ", which this salon cannot raise; a tap on the screen ends it instead");
    ended = onScreenTap.Subscribe([this] { ShowNextTutorialStep(); });
  }
  if (SpeedsUpServices(end) && level) level->SpeedUpServices();
  currentStepEndEvent = std::move(ended);
}

void TutorialManager::ShowNextTutorialStep() {
  const TutorialStep* ending = CurrentStep();
  if (!ending) return;
  // One end per step: a second tap, or several discards in one go, must not skip the next.
  currentStepEndEvent.Reset();
  stepShowing_ = false;
  if (RestoresServices(ending->tutorialStepEndAction) && level) level->SetNormalServicesSpeed();
  // A finalizer step records the lesson before its last step. With the mark on step 2 of 4, a
  // player who quits during step 3 is not taught the lesson again.
  if (ending->tutorialBlockFinalizer) MarkCurrentTutorialBlockAsCompleted();
  ++currentTutorialStepIndex;
  const TutorialStep* next = CurrentStep();
  // The index has moved past the last step, for instance to 3 in a lesson of three steps.
  if (!next) {
    FinishTutorialBlock();
    return;
  }
  // The next step either waits for its own event or follows after STEP_DELAY.
  if (next->tutorialStepStartAction != TutorialStepStartAction::None) {
    PutCurrentStepOnStandBy();
  } else {
    // The ended step's spotlights must not linger over what the player just did.
    if (tutorialPanel) tutorialPanel->DisablePanel();
    ActivateAfter(STEP_DELAY);
  }
}

void TutorialManager::PutCurrentStepOnStandBy() {
  if (tutorialPanel) tutorialPanel->DisablePanel();
  // The awaited event may depend on the player, so input blocked by a ScreenClicked step has to be
  // released here.
  if (ui) ui->UnlockInput();
  const TutorialStep* step = CurrentStep();
  if (!step) return;
  currentStepStartEvent = ListenToStart(step->tutorialStepStartAction, [this] { ActivateCurrentStep(); });
  // Nothing to wait for: the state is already reached, or its source does not exist. The step then
  // appears after the usual delay instead of holding the lesson.
  if (!currentStepStartEvent) ActivateAfter(STEP_DELAY);
}

void TutorialManager::MarkCurrentTutorialBlockAsCompleted() {
  if (!currentTutorialBlock) return;
  PlayerData& player = PlayerData::Instance();
  // A lesson with a finalizer step comes here twice, the second time from FinishTutorialBlock;
  // this check keeps it from being added again.
  if (player.TutorialBlockCompleted(currentTutorialBlock->tutorialBlockID)) return;
  player.AddCompletedTutorialBlock(currentTutorialBlock->tutorialBlockID);
  Log::Info("Tutorial: lesson \"" + currentTutorialBlock->tutorialBlockID + "\" completed");
}

void TutorialManager::FinishTutorialBlock() {
  // Has to come before the reset, which clears the block whose identifier is recorded.
  MarkCurrentTutorialBlockAsCompleted();
  ResetCurrentTutorialData();
  if (ui) ui->UnlockInput();
}

// Returns everything to idle, whether the lesson was finished, dropped or cut short. It records no
// completion, and may be called when no lesson is running.
void TutorialManager::ResetCurrentTutorialData() {
  // Read before the pointer is cleared. Losing or quitting a level also resets without a lesson,
  // and then the input state is left alone.
  const bool wasRunning = currentTutorialBlock != nullptr;
  CancelPendingActivation();
  currentTutorialBlock = nullptr;
  currentTutorialStepIndex = -1;
  currentStepStartEvent.Reset();
  currentStepEndEvent.Reset();
  stepShowing_ = false;
  if (level) level->FreezeTimer(false);
  SetFlags(false, false);
  // A lesson cut short must not leave the screen swallowing every touch.
  if (wasRunning && ui) ui->UnlockInput();
  // Called last, so listeners find the manager idle and may start another lesson from here.
  onReset();
}

// Sources are looked up at the moment the step is shown, so a visitor, counter or popup that is
// absent then gives an empty subscription, and ActivateCurrentStep falls back to a tap.
Subscription TutorialManager::ListenToEnd(TutorialStepEndAction action, std::function<void()> handler) {
  using enum TutorialStepEndAction;
  LevelManager* lm = level.Get();
  UIManager* screens = ui.Get();
  // These helpers capture by reference and are used only within this call; Listen receives its own
  // copy of the handler, which lives on in the subscription.
  auto spawner = [&](InteractableTag tag) {
    SpawnNode* node = Station<SpawnNode>(lm, tag);
    return Listen(node ? &node->onAnimalTaken : nullptr, handler);
  };
  auto serviceStarted = [&](InteractableTag tag) {
    ServiceNode* node = Station<ServiceNode>(lm, tag);
    return Listen(node ? &node->onServiceStarted : nullptr, handler);
  };
  auto serviceTaken = [&](InteractableTag tag) {
    ServiceNode* node = Station<ServiceNode>(lm, tag);
    return Listen(node ? &node->onAnimalTaken : nullptr, handler);
  };
  // The member pointer says which of the popup's booster views is meant, so one helper serves all
  // three and checks the popup and the view in one place.
  auto booster = [&](Ref<BoosterView> InitLevelPopup::*view) {
    BoosterView* b = screens && screens->initLevelPopup ? (screens->initLevelPopup.Get()->*view).Get() : nullptr;
    return Listen(b ? &b->onActivated : nullptr, handler);
  };
  MainScreen* main = screens ? screens->mainScreen.Get() : nullptr;
  DeliveryPopup* delivery = screens ? screens->deliveryPopup.Get() : nullptr;
  // The step is tied to the visitor present now; events of a visitor who comes later do not end
  // it.
  VisitorController* visitor = TutorialVisitor();
  switch (action) {
    case ScreenClicked: return Listen(&onScreenTap, handler);
    case StartButtonClicked: return Listen(main ? &main->onPlay : nullptr, handler);
    case AnimalPickedUp_1: return spawner(InteractableTag::SPAWNER1);
    case AnimalPickedUp_2: return spawner(InteractableTag::SPAWNER2);
    case AnimalPickedUp_3: return spawner(InteractableTag::SPAWNER3);
    case OrderComplete: return Listen(visitor ? &visitor->onOrderComplete : nullptr, handler);
    case CoinsCollected: {
      // Needs a counter that already holds coins when the step is shown.
      ReceptionCounterNode* counter = lm ? lm->GetReceptionCounterNodeWithCoins() : nullptr;
      ReceptionCoinController* coins = counter ? counter->CoinsController() : nullptr;
      return Listen(coins ? &coins->onCoinsCollected : nullptr, handler);
    }
    case StartGrooming_1: return serviceStarted(FIRST_GROOMING_TABLE);
    case StartGrooming_2: return serviceStarted(SECOND_GROOMING_TABLE);
    // Waits for the popup itself to open, whereas UpgradeButtonClicked waits for the main screen's
    // onOpenUpgrades event.
    case OpenUpgradesScreen:
      return Listen(screens && screens->upgradesPopup ? &screens->upgradesPopup->onOpenEvent : nullptr, handler);
    case GroomingTableUpgrade:
      return Listen(screens && screens->upgradesPopup && screens->upgradesPopup->GroomingTableView()
                        ? &screens->upgradesPopup->GroomingTableView()->onUpgrade : nullptr, handler);
    case DeliveryScreenClose: return Listen(delivery ? &delivery->onClosedEvent : nullptr, handler);
    case GetAnimalAfterGrooming_1: return serviceTaken(FIRST_GROOMING_TABLE);
    case GetAnimalAfterGrooming_2: return serviceTaken(SECOND_GROOMING_TABLE);
    case GetPetFood: {
      FoodNode* food = Station<FoodNode>(lm, InteractableTag::FOOD);
      return Listen(food ? &food->onFoodTaken : nullptr, handler);
    }
    case DiscardItem: {
      InventoryController* hands = assistant ? assistant->inventory.Get() : nullptr;
      return Listen(hands ? &hands->onItemDiscard : nullptr, handler);
    }
    case GetItem_1: {
      ShopNode* shelf = Station<ShopNode>(lm, InteractableTag::ITEM_1);
      return Listen(shelf ? &shelf->onItemPicked : nullptr, handler);
    }
    case StartBath_1: return serviceStarted(InteractableTag::BATH1);
    case GetAnimalAfterBath_1: return serviceTaken(InteractableTag::BATH1);
    case BoosterChosen_1: return booster(&InitLevelPopup::chargeView);
    case BoosterChosen_2: return booster(&InitLevelPopup::speedUpView);
    case BoosterChosen_3: return booster(&InitLevelPopup::doubleUpView);
    case PlayButtonClicked: {
      Button* play = screens && screens->initLevelPopup ? screens->initLevelPopup->PlayButton() : nullptr;
      return Listen(play ? &play->onClick : nullptr, handler);
    }
    case MapButtonClicked: return Listen(main ? &main->onOpenLocations : nullptr, handler);
    case AutoIncomeCollected: {
      // The step always refers to the first location card, index 0.
      LocationCardView* card = screens && screens->locationsPopup ? screens->locationsPopup->GetLocationCardView(0) : nullptr;
      return Listen(card ? &card->onCollected : nullptr, handler);
    }
    case PowerUpUsed:
      return Listen(screens && screens->powerupView ? &screens->powerupView->onPowerUpUsed : nullptr, handler);
    case OnOrderUpdated: return Listen(visitor ? &visitor->onOrderUpdated : nullptr, handler);
    case DeliveryReceived: return Listen(delivery ? &delivery->onReceived : nullptr, handler);
    case UpgradeButtonClicked: return Listen(main ? &main->onOpenUpgrades : nullptr, handler);
  }
  return {};
}

// Called when a step goes on standby. An empty result means "do not wait", unlike in ListenToEnd,
// where it leads to the tap instead.
Subscription TutorialManager::ListenToStart(TutorialStepStartAction action, std::function<void()> handler) {
  using enum TutorialStepStartAction;
  UIManager* screens = ui.Get();
  auto popupOpened = [&](AnimatedPopup* popup) -> Subscription {
    // A popup that is already open would not raise its open event again, and the step would wait
    // until it was closed and reopened.
    if (!popup || popup->IsOpen()) return {};
    return Listen(&popup->onOpenEvent, handler);
  };
  switch (action) {
    case None: return {};
    case VisitorCame: return Listen(reception ? &reception->onVisitorReachedReception : nullptr, handler);
    case VisitorPayed: {
      // As with the end events, this is the visitor at the counter when the standby begins.
      VisitorController* visitor = TutorialVisitor();
      return Listen(visitor ? &visitor->onVisitorPayment : nullptr, handler);
    }
    case DeliveryPopupOpened: return popupOpened(screens ? screens->deliveryPopup.Get() : nullptr);
    case LocationsPopupOpened: return popupOpened(screens ? screens->locationsPopup.Get() : nullptr);
    case UpgradesPopupOpened: return popupOpened(screens ? screens->upgradesPopup.Get() : nullptr);
    case VisitorCameOrIsOnReception:
      // With at least one visitor near the reception the condition is already met; at 0 the step
      // waits for the next arrival.
      if (!reception || reception->VisitorsNearReceptionCount() > 0) return {};
      return Listen(&reception->onVisitorReachedReception, handler);
    case DeliveryAnimationEnded: {
      DeliveryPopup* delivery = screens ? screens->deliveryPopup.Get() : nullptr;
      return Listen(delivery ? &delivery->onDeliveryAnimationFinished : nullptr, handler);
    }
  }
  return {};
}

}  // namespace pawlish
