#pragma once
#include <functional>
#include <optional>

#include "engine/scene/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Node;

// The fly-in layer over every screen: flying rewards are its children, and it holds the points
// they fly to.  Every frame the targets are put where the HUD and the counters they stand for are
// drawn, so flights land on them whatever the window's shape.
class FlyingStuffController : public Component {
 public:
  // The layer the screens put up (Use), or, in a game without screens, one of its own.
  static FlyingStuffController& Instance();
  static void Use(FlyingStuffController& layer);

  // The markers the targets stand for, found by the screens that draw them; each may give null
  // while nothing is drawn.
  struct Markers {
    std::function<const Node*()> goal, coins, gems, lives, powerup;
  };
  Markers markers;

  void Awake() override;
  void LateUpdate(float) override { PlaceTargets(); }

  // A salon point on the layer (canvas units from the canvas centre), through the game's camera;
  // without a camera the point is taken as it is.  `worldToLayer` overrides the conversion.
  Vec2 WorldToLayer(Vec2 world) const;
  // The way back, for flights drawn in the salon; without a camera the point is taken as it is.
  Vec2 LayerToWorld(Vec2 layer) const;
  // The centre of a node's rect (UI or salon) on the layer; none without a camera.
  std::optional<Vec2> CentreOnLayer(const Node& node) const;
  // Moves the targets onto the HUD marker and the counters (a target with nothing drawn to
  // follow keeps its place).
  void PlaceTargets();
  std::function<Vec2(Vec2)> worldToLayer;

  Ref<Node> pawCoinDefaultTarget;
  Ref<Node> pawCoinInLevelTarget;
  Ref<Node> gemDefaultTarget;
  Ref<Node> livesDefaultTarget;
  Ref<Node> boostersDefaultTarget;
  Ref<Node> powerupsDefaultTarget;
  Ref<Node> achievementInLevelIntermediateTarget;
  Ref<Node> achievementInLevelLastTarget;

  // How far below the goal display badges turn towards it, canvas units.
  static constexpr float ACHIEVEMENT_TURN_DROP = 220.f;
};

}  // namespace pawlish
