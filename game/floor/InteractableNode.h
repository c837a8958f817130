#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace pawlish {

class AssistantController;

// Base of every tappable station: its tag, its process duration and the hooks through which the
// level drives it.
class InteractableNode : public Component {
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

  Callback<InteractableNode&> onTap;
  InteractableTag interactableTag = InteractableTag::RECEPTION;
  float cachedDuration = 0.0f;
  float currentDuration = 0.0f;  // length of the next timed process
  bool busy = false;
};

}  // namespace pawlish
