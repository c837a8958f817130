#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/base/TimedProcess.h"
#include "game/core/Enums.h"
#include "game/floor/NavigationMarkerView.h"
#include "game/floor/PathPoint.h"
#include "game/floor/TimerView.h"

namespace pawlish {

class AssistantController;

// Base of every tappable station.  A station is also a point of the walk graph: the assistant
// walks to the station's own point and acts there.
class InteractableNode : public PathPoint {
 public:
  // The station's tap entry: raises onTap, then the click sound plays, also for taps the
  // assistant then ignores.
  void OnTap();
  // The assistant arrived (or stood here when tapped).
  void Interact(AssistantController& assistantController) { InteractionLogic(assistantController); }

  virtual void InteractionLogic(AssistantController& assistantController) = 0;
  virtual void OnLevelStart() {}
  virtual void OnLevelWin() {}
  // Keeps the previous duration so a temporary change can be undone; timed stations load theirs.
  virtual void Setup(bool boostedTime);
  // Back to the empty state.
  virtual void Clear() = 0;

  void SpeedUpByTutorial();
  void SetCachedDuration() { currentDuration = cachedDuration; }
  // Shows or hides the whole station.
  void SetActive(bool value);
  // The badge hides.
  void ClearNavigationMarks();
  void AddNavigationMarker(int markerIndex);
  // The station's clock, on its own node: services, fillings and hand-overs are timed by it
  // whether or not `timer` shows it.
  TimedProcess& Process();
  // Ends a run without its completion; a station that never timed anything has nothing to stop.
  void StopProcess();

  Callback<InteractableNode&> onTap;
  // A tap the assistant's queue had no room for.
  Callback<InteractableNode&> onQueueFull;
  InteractableTag interactableTag = InteractableTag::RECEPTION;
  Ref<TimerView> timer;  // shows Process()
  Ref<NavigationMarkerView> markerView;
  Ref<Node> activeView;    // the station's look while it is in use
  Ref<Node> innactiveView;  // its other look; no station code reads it
  float cachedDuration = 0.0f;
  float currentDuration = 0.0f;  // length of the next timed process
  bool active = true;
  bool busy = false;  // a timed process runs
  // Where the assistant's figure stands while it works here, from the stand point: beside the
  // station's picture, so the pet in it stays in view.  Looks only; the walk ends at the stand.
  Vec2 besideOffset;
  std::vector<int> markerIndexes;  // 1-based places in the assistant's queue

 private:
  Ref<TimedProcess> process_;
};

}  // namespace pawlish
