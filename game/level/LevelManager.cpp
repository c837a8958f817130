/*
 * Runs one level from setup to its end. SetupLevel unloads the old level and prepares stations,
 * visitors and timer; StartLevel sets isPlaying, which lets Update count time and the assistant
 * accept taps. Events from play reach the goals through SendLevelEvent. Time running out or an
 * additional goal reaching its limit leads to OnGameEnd, which judges the result and hands over to
 * WinSequence or LoseSequence, usually after the assistant's reaction. After a loss,
 * StartSecondChance can resume the same level once.
 */
#include "game/level/LevelManager.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"
#include "game/floor/AnimalPriority.h"
#include "game/floor/AssistantController.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/InventoryController.h"
#include "game/floor/ServiceNode.h"
#include "game/level/GameManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// A visitor entry shares its lists with its copies; the level's own copy must not.
VisitorEntity DeepCopy(const VisitorEntity& entry) {
  // Clone leaves the list pointers shared, so each list is rebuilt here. All three pointers must
  // be set, since they are dereferenced.
  VisitorEntity copy = entry.Clone();
  copy.services = std::make_shared<std::vector<ServiceType>>(*entry.services);
  copy.items = std::make_shared<std::vector<ItemType>>(*entry.items);
  copy.patienceDurations = std::make_shared<std::vector<float>>(*entry.patienceDurations);
  return copy;
}

LevelData DeepCopy(const LevelData& authored) {
  LevelData copy = authored;
  for (auto& entry : copy.visitors) entry = DeepCopy(entry);
  for (auto& entry : copy.secondChanceVisitors) entry = DeepCopy(entry);
  return copy;
}

constexpr int ITEM_FETCH_LEVEL_INDEX = 2;  // the third level opens with the assistant fetching ITEM_3

}  // namespace

void LevelManager::Update(float dt) {
  // Setup already starts the visitors, but time stands still until StartLevel sets isPlaying.
  if (GameManager::Pause() || !isPlaying || timerFrozen) return;
  currentTime += dt;
  const float progress = ProgressLeft();
  onTimerChanged(maxTime - currentTime, progress);
  // Raised on each update while the share left is at or below the threshold, not just once;
  // listeners must cope with repeats.
  if (progress <= criticalTimeThreshold) onTimeCritical();
  if (currentTime > maxTime) OnGameEnd();
}

// The share of time left: 90 of 120 gone gives 0.25. It can dip just below 0 on the update that
// ends the level, and a limit of 0 gives 0 instead of a division by zero.
float LevelManager::ProgressLeft() const { return maxTime > 0.0f ? 1.0f - currentTime / maxTime : 0.0f; }

void LevelManager::ShowTime() const { onTimerChanged(maxTime - currentTime, ProgressLeft()); }

bool LevelManager::CanBeFinished() const {
  return receptionController && receptionController->CleanReception() && receptionController->AllVisitorsSpawned();
}

void LevelManager::SetupLevel(const LevelData& authored) {
  // Copied before the unload: the caller may hand in this manager's own levelData.
  LevelData copy = DeepCopy(authored);
  UnloadLevel();
  levelData = std::move(copy);
  secondTryAvailable = true;

  // Goals are made anew from the authored data, so counts and completion flags of an earlier run
  // do not carry over. onGoalSetup follows once the additional goals exist too.
  currentMainGoal = LevelGoal(levelData.mainGoal);
  currentAdditionalGoals.clear();
  for (const auto& goal : levelData.additionalGoals) currentAdditionalGoals.emplace_back(goal);
  onGoalSetup(currentMainGoal);
  onTouchesBlocked(false);

  // The speed-up boost is read here and the charge boost below, so SetLevelBoosts has to come
  // before this call to affect the level.
  for (auto& station : interactableNodes)
    if (station) station->Setup(speedUpServices);
  if (receptionController) receptionController->StartVisitorSpawning(levelData.visitors, levelData.sectionsOccupiedFromStart);

  currentTime = 0.0f;
  maxTime = levelData.timeLimit;
  onTimerShown();
  if (assistantController) assistantController->Setup(chargeUp);
  onTimerChanged(maxTime - currentTime, 1.0f);
}

void LevelManager::StartLevel() {
  rewardMultiplier = doubleUpEarnings ? 2.0f : 1.0f;
  GameManager::SetPause(false);
  for (auto& station : interactableNodes)
    if (station) station->OnLevelStart();
  isPlaying = true;
  // Sends the assistant to the shelf directly, without a tap. The index is 0-based, so 2 is the
  // third level.
  if (PlayerData::Instance().CurrentLevelIndex() == ITEM_FETCH_LEVEL_INDEX && assistantController) {
    if (InteractableNode* shelf = GetInteractableNodeWithTag(InteractableTag::ITEM_3))
      shelf->InteractionLogic(*assistantController);
  }
  onLevelStarted();
}

// The main goal is counted first, because an additional goal reaching its limit ends the level at
// once and OnGameEnd then reads the main goal's count.
void LevelManager::SendLevelEvent(LevelEventType eventType, int value) {
  onLevelEvent(eventType, value);
  currentMainGoal.UpdateState(eventType, value);
  // By index: the end of the level may run handlers that set a new level up.
  for (size_t i = 0; i < currentAdditionalGoals.size(); ++i)
    AdditionalGoalUpdate(eventType, value, currentAdditionalGoals[i]);
}

// Additional goals are limits, not aims. With DROP_ITEMS and a target of 3, two drops are allowed;
// the third ends the level, and AdditionalGoalsSatisfied then makes it a loss even if the main
// goal is reached.
void LevelManager::AdditionalGoalUpdate(LevelEventType eventType, int value, LevelGoal& goal) {
  goal.UpdateState(eventType, value);
  // Whatever the event: a limit of 0 ends the level at the first event of any kind.
  if (goal.currentValue >= goal.targetValue) OnGameEnd();
}

bool LevelManager::AdditionalGoalsSatisfied() const {
  for (const auto& goal : currentAdditionalGoals)
    if (goal.currentValue >= goal.targetValue) return false;
  return true;
}

bool LevelManager::HasAdditionalGoal(LevelEventType goalType) const {
  for (const auto& goal : currentAdditionalGoals)
    if (goal.eventType == goalType) return true;
  return false;
}

void LevelManager::OnGameEnd() {
  Log::Info("Game end");
  // Several causes can end a level, for instance two limits reached by one event; only the first
  // call gets past this check.
  if (!isPlaying) return;
  isPlaying = false;
  // Runs after isPlaying has dropped, so an event sent meanwhile cannot end the level again, and
  // before the judgement, so progress it brings still counts.
  if (receptionController) receptionController->TakeCoinsLeft();
  onTouchesBlocked(true);
  if (assistantController) assistantController->blocked = true;

  const bool won = currentMainGoal.currentValue >= currentMainGoal.targetValue && AdditionalGoalsSatisfied();
  const Ref<LevelManager> self(this);
  // On a win the reception is emptied right away. On a loss its visitors stay, because a second
  // chance resets their patience and goes on with them.
  if (won) {
    if (assistantController) assistantController->Win([self] { if (self) self->WinSequence(); });
    PlaySound(SoundKey::LevelWin);
    if (receptionController) {
      receptionController->StopVisitorSpawning();
      receptionController->Clear();
    }
  } else {
    if (assistantController) assistantController->Lose([self] { if (self) self->LoseSequence(); });
    PlaySound(SoundKey::LevelLose);
  }
  onPlayEnded();
  // Without an assistant there is no emotion to wait for.
  if (!assistantController) {
    if (won)
      WinSequence();
    else
      LoseSequence();
  }
}

// Lifts the touch block from OnGameEnd and lets the stations react before onWin, on which
// LevelFlow calls the UI and advances the player's record.
void LevelManager::WinSequence() {
  Log::Info("onWin");
  onTouchesBlocked(false);
  for (auto& station : interactableNodes)
    if (station) station->OnLevelWin();
  showingWinScreen = true;
  if (AudioService* audio = Game::Current().Audio()) audio->StopNonLoopedSound();
  onWin();
}

void LevelManager::LoseSequence() {
  Log::Info("onLose");
  onTouchesBlocked(false);
  if (assistantController) assistantController->Clear();
  if (receptionController) receptionController->StopVisitorSpawning();
  isPlaying = false;
  // The pause holds until StartSecondChance or UnloadLevel lifts it.
  GameManager::SetPause(true);
  onLose();
}

// Continues the lost level instead of setting it up again: the main goal's count, the statistics
// and the elapsed time are kept.
void LevelManager::StartSecondChance() {
  if (!secondTryAvailable) {
    Log::Warning("StartSecondChance: the second chance of this level has been used");
    return;
  }
  secondTryAvailable = false;
  // Without this a limit that was reached would end the level again at the next event.
  for (auto& goal : currentAdditionalGoals) goal.currentValue = 0;
  // currentTime is not reset, so time left over is kept as well. With a limit of 90 and 30 extra,
  // a loss at 90 leaves 30, and a loss by a goal limit at 50 leaves 70.
  maxTime = levelData.timeLimit + levelData.secondChanceTime;
  if (assistantController) assistantController->Setup(chargeUp);
  if (receptionController) receptionController->ResetVisitorsPatience();
  // The made visitors go into this manager's own copy of the level data, so the authored level
  // stays unchanged and the next setup starts clean of them.
  if (levelData.secondChanceVisitors.empty()) MakeSecondChanceVisitors();
  if (receptionController) {
    receptionController->AddVisitors(levelData.secondChanceVisitors);
    receptionController->ResumeVisitorSpawning();
  }
  isPlaying = true;
  GameManager::SetPause(false);
  onSecondChanceStarted();
}

void LevelManager::MakeSecondChanceVisitors() {
  const auto& visitors = levelData.visitors;
  if (visitors.empty()) {
    Log::Error("StartSecondChance: the level has no visitors to copy and no second-chance visitors; none are added");
    return;
  }
  Random& random = Game::Current().GetRandom();
  float appearTime = DEFAULT_BASE_APPEAR_TIME;
  // Appearance times form a geometric row: base, base times multiplier, base times multiplier
  // squared. Sources are drawn at random, so the same visitor may be copied more than once.
  for (int i = 0; i < DEFAULT_ADDITIONAL_VISITORS; ++i, appearTime *= DEFAULT_APPEAR_MULTIPLIER) {
    VisitorEntity visitor = visitors[random.Range(0, static_cast<int>(visitors.size()))].Clone();
    visitor.appearTime = appearTime;
    levelData.secondChanceVisitors.push_back(std::move(visitor));
  }
}

void LevelManager::Quit() {
  // Raised before the unload, so listeners can still read the statistics of the level being left.
  onQuit();
  UnloadLevel();
}

// Also runs at the start of each setup, so it must work with no level loaded. It clears the
// statistics, visitors, assistant and stations, but keeps levelData, the goals and the boosts.
void LevelManager::UnloadLevel() {
  GameManager::SetPause(false);
  showingWinScreen = false;
  isPlaying = false;
  if (receptionController) receptionController->RemoveVisitors();
  levelStats.Clear();
  if (assistantController) assistantController->Clear();
  for (auto& station : interactableNodes)
    if (station) station->Clear();
}

// Only stores the flags. They stay in force for later setups until the next call.
void LevelManager::SetLevelBoosts(bool chargeUpBoost, bool speedUpServicesBoost, bool doubleUpEarningsBoost) {
  chargeUp = chargeUpBoost;
  speedUpServices = speedUpServicesBoost;
  doubleUpEarnings = doubleUpEarningsBoost;
}

void LevelManager::FreezeTimer(bool freeze) {
  timerFrozen = freeze;
  // Update stops reporting while the timer is frozen, so the display is refreshed once here.
  ShowTime();
}

void LevelManager::OnInteractableTap(InteractableNode& node) {
  if (assistantController) assistantController->Move(node);
}

void LevelManager::VisitorsPatiencePowerup() {
  PlayerData& player = PlayerData::Instance();
  const int count = player.PowerupsCount();
  if (count <= 0) {
    // With none left, play is paused and a purchase is asked for; nothing is spent and patience
    // stays as it is.
    GameManager::SetPause(true);
    onPowerupWanted();
    return;
  }
  if (receptionController) receptionController->ResetVisitorsPatience();
  // Stored before onPowerupSpent, so listeners read the reduced count.
  player.SetPowerupsCount(count - 1);
  onPowerupSpent();
  PlaySound(SoundKey::PowerUpFullPatience);
}

void LevelManager::OnVisitorSpawned(int visitorsCount, int maxVisitors) {
  onVisitorsCounted(visitorsCount, maxVisitors);
}

// Returns the first match in list order, or null without one; empty references are skipped.
InteractableNode* LevelManager::GetInteractableNodeWithTag(InteractableTag tag) const {
  for (const auto& station : interactableNodes)
    if (station && station->interactableTag == tag) return station.Get();
  return nullptr;
}

// Looks through the reception stations until one holds coins; null when none does.
Node* LevelManager::GetCoinsPlaceTransform() const {
  for (const auto& station : interactableNodes) {
    if (!station || station->interactableTag != InteractableTag::RECEPTION) continue;
    auto* counter = dynamic_cast<ReceptionCounterNode*>(station.Get());
    if (counter && counter->HasCoins()) return counter->CoinsPlaceTransform();
  }
  return nullptr;
}

ReceptionCounterNode* LevelManager::GetReceptionCounterNodeWithCoins() const {
  return dynamic_cast<ReceptionCounterNode*>(GetInteractableNodeWithTag(InteractableTag::RECEPTION));
}

void LevelManager::UpdateNavigationMarkers() {
  if (assistantController) assistantController->UpdateNavigationMarkers();
}

void LevelManager::RemoveFromInteractionQueue(InteractableNode& node) {
  if (assistantController) assistantController->RemoveFromInteractionQueue(node);
}

void LevelManager::SpeedUpServices() {
  for (auto& station : serviceNodes)
    if (station) station->SpeedUpByTutorial();
}

Animal* LevelManager::PrioritizedAnimal(const std::vector<Animal*>& animals, ServiceType serviceType) const {
  // Without a reception the choice is made with an empty list of demands.
  return pawlish::PrioritizedAnimal(animals, serviceType, receptionController ? receptionController->OrderDemands() : std::vector<OrderDemand>{});
}

void LevelManager::SetNormalServicesSpeed() {
  for (auto& station : serviceNodes)
    if (station) station->currentDuration = station->cachedDuration;
}

void LevelManager::FillInteractableNodes() {
  // Subscriptions belong to the stations of the old list, so they are dropped before it is
  // refilled and made again for the new one. When the component is not active, nothing is wired
  // here.
  const bool wired = IsActiveAndEnabled();
  if (wired) Unwire();
  interactableNodes.clear();
  if (interactableNodesContainer) {
    std::vector<InteractableNode*> found;
    interactableNodesContainer->GetComponentsInChildren<InteractableNode>(found, true);
    interactableNodes.assign(found.begin(), found.end());
  }
  Log::Info("Found " + std::to_string(interactableNodes.size()) + " interactable nodes");
  if (assistantController && assistantController->navigationSystem) assistantController->navigationSystem->LoadPathNodes();
  if (wired) Wire();
}

// Besides the subscriptions it fills two function slots, acceptsTaps and animalChooser. Clearing
// wired_ does not empty those, so their owners are remembered for Unwire.
void LevelManager::Wire() {
  if (assistantController) {
    const Ref<LevelManager> self(this);
    assistantController->acceptsTaps = [self] { return self && self->isPlaying; };
    wiredAssistant_ = assistantController;
    if (InventoryController* hands = assistantController->inventory.Get()) {
      hands->animalChooser = [self](const std::vector<Animal*>& animals, ServiceType serviceType) {
        return self ? self->PrioritizedAnimal(animals, serviceType) : nullptr;
      };
      wired_.Add(hands->onItemDiscard, [this] { SendLevelEvent(LevelEventType::DROP_ITEMS, 1); });
      wiredHands_ = hands;
    }
  }
  for (auto& station : interactableNodes) {
    if (!station) continue;
    wired_.Add(station->onTap, [this](InteractableNode& node) { OnInteractableTap(node); });
  }
  if (receptionController)
    wired_.Add(receptionController->onVisitorSpawned, [this](int count, int max) { OnVisitorSpawned(count, max); });
}

// Uses the remembered owners, not assistantController, so the slots are emptied on the objects
// that were wired even if the field has since been changed.
void LevelManager::Unwire() {
  wired_.Clear();
  if (wiredAssistant_) wiredAssistant_->acceptsTaps = nullptr;
  if (wiredHands_) wiredHands_->animalChooser = nullptr;
  wiredHands_.Reset();
  wiredAssistant_.Reset();
}

}  // namespace pawlish
