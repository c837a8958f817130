#pragma once
#include <functional>

#include "engine/scene/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Node;

// The fly-in layer over every screen: flying rewards are its children, and it holds the points
// they fly to.  A target that was never placed is made at the layer's origin.
class FlyingStuffController : public Component {
 public:
  static FlyingStuffController& Instance();

  void Awake() override;

  // A salon point on the layer (canvas units from the canvas centre), through the game's camera;
  // without a camera the point is taken as it is.  `worldToLayer` overrides the conversion.
  Vec2 WorldToLayer(Vec2 world) const;
  std::function<Vec2(Vec2)> worldToLayer;

  Ref<Node> pawCoinDefaultTarget;
  Ref<Node> pawCoinInLevelTarget;
  Ref<Node> gemDefaultTarget;
  Ref<Node> livesDefaultTarget;
  Ref<Node> boostersDefaultTarget;
  Ref<Node> powerupsDefaultTarget;
  Ref<Node> achievementInLevelIntermediateTarget;
  Ref<Node> achievementInLevelLastTarget;
};

}  // namespace pawlish
