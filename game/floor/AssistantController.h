#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Scheduler.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/floor/AssistantFigure.h"
#include "game/floor/InventoryController.h"
#include "game/floor/NavigationSystem.h"
#include "game/floor/PathPoint.h"
#include "game/base/UpdatePhase.h"

namespace pawlish {

class InteractableNode;

// The character the player commands.  Each station tap becomes an interaction (at most four, a
// station at most twice) and its path is appended to the points still to walk; every frame the
// assistant walks that list with an eased speed, takes the draw order of the point ahead, and
// lets the station at the head of the queue act on it when it gets there.
class AssistantController : public Component {
 public:
  static constexpr int MAX_QUEUED_INTERACTIONS = 4;
  static constexpr int MAX_QUEUED_PER_STATION = 2;
  // Reached when this close, squared: about 0.316 units.
  static constexpr float ARRIVAL_SQR_DISTANCE = 0.1f;
  // Speed multipliers at a standstill, at either end of a walk.
  static constexpr float STANDING_SPEED = 0.1f;
  // How long an emotion lasts for an assistant without a figure to play it.
  static constexpr float EMOTION_SECONDS = 1.0f;

  // Timing of the segment being walked: squared length D, average speed V, speed-up and
  // slow-down times tA and tD, nominal time T.
  struct SegmentProfile {
    float D = 0, V = 0, tA = 0, tD = 0, T = 0;
    bool last = false;
  };

  // After the visitors, before the timers.
  int UpdateOrder() const override { return PhaseOrder(UpdatePhase::Assistant); }
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // Level setup and second chance, with the charge-up booster state: back to the spawn point,
  // speed chosen, walk graph rebuilt.
  void Setup(bool boosted);
  // A tap.  Ignored outside a level, past four queued interactions, on a third one for a station,
  // and when no path leads there; acts at once when standing on that station with nothing queued.
  void Move(InteractableNode& targetPoint);
  void UpdateNavigationMarkers();
  // Every occurrence goes, and the rest is walked anew from the point ahead.
  void RemoveFromInteractionQueue(InteractableNode& interactable);
  void RebuildPath();
  // Empties the queues and the hands, unblocks and drops a pending emotion.
  void Clear();
  // Empty the queues and the hands and play the emotion; `actionAfter` runs once when it ends.
  void Win(std::function<void()> actionAfter);
  void Lose(std::function<void()> actionAfter);
  // Empty queues, a still figure.
  void Stop();
  // Raised by the end of the emotion's animation; runs the pending action once.
  void EmotionEnded();
  bool EmotionPlaying() const { return static_cast<bool>(emotionEnd_); }
  void SetSortingOrder(int value);

  float NormalSpeed(float maxSpeed, float startSpeedCoefficient, float finalSpeedCoefficient) const;
  float CornerSpeedCoefficient() const { return cornerMoveSpeedCoefficient; }
  SegmentProfile Profile(bool fromStandingStill) const;
  float MovingSpeedMultiplier(bool fromStandingStill) const;
  // The figure in the assistant's subtree, or null.
  AssistantFigure* AppearanceView() const;

  // Asked on every tap and on every re-queued one: the level installs it (is a level being
  // played?).  Without it taps are ignored.
  std::function<bool()> acceptsTaps;

  // Settings.
  float normalSpeed = 3.0f;
  float boostedSpeed = 6.0f;
  float normalMoveSpeedCoefficient = 1.0f;
  float cornerMoveSpeedCoefficient = 0.5f;
  float accelerationPart = 0.2f;

  // References.
  Ref<NavigationSystem> navigationSystem;
  Ref<PathPoint> spawnPoint;
  Ref<InventoryController> inventory;
  Ref<Node> lighting;  // shown while the charge-up booster is active

  // State.
  float currentSpeed = 3.0f;
  bool boosted = false;
  Ref<PathPoint> currentPoint;
  Ref<PathPoint> fromPoint;
  Ref<PathPoint> targetPoint;
  float currentTime = 0.0f;
  float targetTime = 0.0f;
  std::vector<Ref<PathPoint>> visitQueue;
  std::vector<Ref<InteractableNode>> interactionQueue;
  // While true the assistant neither walks nor acts; taps still queue.
  bool blocked = false;
  int sortingOrder = 0;
  bool moving = false;
  bool fromStanding = true;

 private:
  void Step(float dt);
  void Arrive();
  void NextPathPoint();
  void EmptyQueues();
  void GoIdle();
  void PlayEmotion(std::function<void()> actionAfter, bool won);
  void CancelEmotion();

  std::function<void()> emotionEnd_;
  RoutineHandle emotionTimer_ = 0;
  unsigned emotionSerial_ = 0;  // a figure's late end of a replaced emotion is ignored
  Subscription handsSub_;
  // Found once while it lives: the search casts every component of the subtree, each frame the
  // assistant walks.
  mutable AssistantFigure* figure_ = nullptr;
  mutable Ref<Component> figureComponent_;
};

}  // namespace pawlish
