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
  // Pictures are not clipped here: the shine fades out where it leaves the button instead.
  void LateUpdate(float) override;
  // A shine over `button`, sweeping every few seconds.
  static ButtonBlick& Add(Node& button);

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
