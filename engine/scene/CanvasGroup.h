#pragma once
#include "engine/scene/Component.h"

namespace pawlish {

// Opacity group: its alpha multiplies into the node's and every descendant's Opacity().
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace pawlish
