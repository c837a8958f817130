#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Node;

// A shine sweeping across its button from just outside the left edge to just outside the right,
// the button giving a little bounce after each sweep.
class ButtonBlick : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  float fullAnimationTime = 1;
  float delayBetweenBlickAnimations = 1.5f;
  Ref<Node> blickImage;
  float verticalOffset = 0;
  bool activateScaleTween = true;
  Vec2 defaultBlickPosition;
  Vec2 targetBlickPositon;
  Ref<Node> parentRectTransform;
  int sweeps = 0;

 private:
  void Sweep();
  void SweepEnded();
};

}  // namespace pawlish
