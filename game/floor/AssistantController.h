#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class InteractableNode;

// The character the player commands: queues station taps and, at the end of a level, plays the
// win or lose emotion.  Walking, the hands and the figure come with the walk graph.
class AssistantController : public Component {
 public:
  static constexpr int MAX_QUEUED_INTERACTIONS = 4;
  static constexpr int MAX_QUEUED_PER_STATION = 2;
  // How long an emotion lasts until the figure's animations report their own end.
  static constexpr float EMOTION_SECONDS = 1.0f;

  void OnDestroy() override { CancelEmotion(); }

  // Level setup and second chance, with the charge-up booster state.
  void Setup(bool boosted);
  // A tap: ignored outside a level, past four queued interactions or a third one on a station.
  void Move(InteractableNode& targetPoint);
  void UpdateNavigationMarkers() {}  // the queue badges come with the walk graph
  void RemoveFromInteractionQueue(InteractableNode& interactable);
  // Empties the queue, unblocks and drops a pending emotion.
  void Clear();
  // Empty the queue and play the emotion; `actionAfter` runs once when it ends.
  void Win(std::function<void()> actionAfter) { PlayEmotion(std::move(actionAfter)); }
  void Lose(std::function<void()> actionAfter) { PlayEmotion(std::move(actionAfter)); }
  // Raised by the end of the emotion's animation; runs the pending action once.
  void EmotionEnded();
  bool EmotionPlaying() const { return static_cast<bool>(emotionEnd_); }

  float normalSpeed = 3.0f;
  float boostedSpeed = 6.0f;
  float currentSpeed = 3.0f;
  bool boosted = false;  // the charge-up effect is shown
  // While true the assistant neither walks nor acts; taps still queue.
  bool blocked = false;
  std::vector<Ref<InteractableNode>> interactionQueue;

 private:
  void PlayEmotion(std::function<void()> actionAfter);
  void CancelEmotion();

  std::function<void()> emotionEnd_;
  RoutineHandle emotionTimer_ = 0;
};

}  // namespace pawlish
