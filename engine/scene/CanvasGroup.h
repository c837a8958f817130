#pragma once
#include "engine/scene/Component.h"

namespace pawlish {

// Opacity group: its alpha multiplies into the node's and every descendant's Opacity(); a group
// that is not interactable switches off the widgets below it.  Disabled groups count for nothing.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The widget is active and enabled and no group on its node or above forbids interaction.
  static bool AllowsInteraction(const Component& widget);
};

}  // namespace pawlish
