#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Relays marked frames of a frame animation to notifications content binds to.
class AnimatorEventsUtils : public Component {
 public:
  // Raises events[index]; an index outside the list does nothing.
  void TriggerEvent(int index) {
    if (index >= 0 && index < static_cast<int>(events.size())) events[index].Invoke();
  }

  std::vector<Callback<>> events;
};

}  // namespace pawlish
