#pragma once
#include <functional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/core/LevelData.h"
#include "game/level/LevelGoal.h"
#include "game/level/LevelStats.h"
#include "game/base/UpdatePhase.h"

namespace pawlish {

class Animal;
class AssistantController;
class InteractableNode;
class InventoryController;
class ReceptionController;
class ReceptionCounterNode;
class ServiceNode;

// Runs one level at a time: setup from its LevelData, start, the level clock, level events to the
// goals, the end and its win or loss, the second chance, boosters and the patience power-up, and
// the teardown.  The scene sets the references; while it is active the stations' taps, the
// assistant's tap question and the hands' pet chooser and discards are wired to it.
class LevelManager : public Component {
 public:
  static constexpr int DEFAULT_ADDITIONAL_VISITORS = 3;
  static constexpr float DEFAULT_BASE_APPEAR_TIME = 1.0f;
  static constexpr float DEFAULT_APPEAR_MULTIPLIER = 4.0f;

  // The level clock advances before the reception, the visitors and the assistant.
  int UpdateOrder() const override { return PhaseOrder(UpdatePhase::LevelClock); }
  void OnEnable() override { Wire(); }
  void OnDisable() override { Unwire(); }
  void Update(float dt) override;

  bool InGame() const { return isPlaying; }
  // The reception is clean and every visitor of the level has come.
  bool CanBeFinished() const;
  const LevelGoal& MainGoal() const { return currentMainGoal; }
  const std::vector<LevelGoal>& AdditionalGoals() const { return currentAdditionalGoals; }

  // Works on a private deep copy: nothing done during play changes the authored level.
  void SetupLevel(const LevelData& authored);
  void StartLevel();
  void StartSecondChance();
  void Quit();
  void UnloadLevel();
  // Decides the end once; later calls only log.
  void OnGameEnd();
  void SetLevelBoosts(bool chargeUpBoost, bool speedUpServicesBoost, bool doubleUpEarningsBoost);

  void SendLevelEvent(LevelEventType eventType, int value);
  void AdditionalGoalUpdate(LevelEventType eventType, int value, LevelGoal& goal);
  bool AdditionalGoalsSatisfied() const;
  bool HasAdditionalGoal(LevelEventType goalType) const;

  void FreezeTimer(bool freeze);
  void OnInteractableTap(InteractableNode& node);
  void VisitorsPatiencePowerup();
  void OnVisitorSpawned(int visitorsCount, int maxVisitors);

  InteractableNode* GetInteractableNodeWithTag(InteractableTag tag) const;
  // The coins place of the first reception counter with coins on it.
  Node* GetCoinsPlaceTransform() const;
  // The first reception counter, coins or not.
  ReceptionCounterNode* GetReceptionCounterNodeWithCoins() const;
  void UpdateNavigationMarkers();
  void RemoveFromInteractionQueue(InteractableNode& node);
  // Of the carried pets lacking the service, the one the oldest waiting order needs; null if none.
  Animal* PrioritizedAnimal(const std::vector<Animal*>& animals, ServiceType serviceType) const;
  void SpeedUpServices();
  void SetNormalServicesSpeed();
  // Every station under the container, inactive ones included, in hierarchy order.
  void FillInteractableNodes();

  Callback<> onWin, onLose, onQuit, onTimeCritical, onLevelStarted;
  // The second chance starts play again; play ends when the level's end is decided, before the
  // assistant's emotion and onWin/onLose.
  Callback<> onSecondChanceStarted, onPlayEnded;
  // What the HUD shows of the level; it listens, the level never reaches its views.
  Callback<const LevelGoal&> onGoalSetup;
  // Show this count of a goal kind, or add this much to what the kind shows.
  Callback<LevelEventType, int> onGoalCount, onGoalProgress;
  Callback<> onTimerShown;
  // The time left in seconds and the part of the clock still to run.
  Callback<float, float> onTimerChanged;
  // Visitors come so far, of the level's.
  Callback<int, int> onVisitorsCounted;
  // The patience power-up: none left (the purchase is wanted), or one spent.
  Callback<> onPowerupWanted, onPowerupSpent;
  // True once the end is decided, until its win or lose sequence (and at setup) says false:
  // no touches while the assistant reacts.
  Callback<bool> onTouchesBlocked;
  // Where collected coins fly to in the salon while coins are not the goal; without it they
  // rise where the heap lay.
  std::function<Vec2()> inLevelCoinTarget;
  // Every level event as it arrives, before the goals count it (the headless driver prints them).
  Callback<LevelEventType, int> onLevelEvent;

  float rewardMultiplier = 1.0f;
  Ref<AssistantController> assistantController;
  std::vector<Ref<InteractableNode>> interactableNodes;
  std::vector<Ref<ServiceNode>> serviceNodes;
  Ref<Node> interactableNodesContainer;
  Ref<ReceptionController> receptionController;

  bool secondTryAvailable = true;
  LevelStats levelStats{[this](LevelEventType type, int value) { SendLevelEvent(type, value); }};
  float mediocreTimeThreshold = 0.5f;
  float criticalTimeThreshold = 0.15f;
  LevelGoal currentMainGoal{LevelGoalData{}};
  std::vector<LevelGoal> currentAdditionalGoals;
  LevelData levelData;
  float currentTime = 0.0f;
  float maxTime = 0.0f;
  bool timerFrozen = false;
  bool showingWinScreen = false;
  bool isPlaying = false;
  bool chargeUp = false;
  bool speedUpServices = false;
  bool doubleUpEarnings = false;

 private:
  float ProgressLeft() const;
  void ShowTime() const;
  void WinSequence();
  void LoseSequence();
  void MakeSecondChanceVisitors();
  void Wire();
  void Unwire();

  // Taps, spawns and discards while wired; a second activation would otherwise route them twice.
  Subscriptions wired_;
  Ref<AssistantController> wiredAssistant_;
  Ref<InventoryController> wiredHands_;
};

}  // namespace pawlish
