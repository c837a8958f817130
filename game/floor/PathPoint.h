#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// A point of the walk graph: corridor corners, doorways, and every station.
class PathPoint : public Component {
 public:
  static float Distance(const PathPoint& p1, const PathPoint& p2) { return Vec2::Distance(p1.Position(), p2.Position()); }

  // Without an authored location the point's own node is its location.
  void Awake() override;
  // Shows or hides the authoring frame by the debug setting.
  void Start() override;

  Vec2 Position() const;
  // Opacity of the frame picture on the location, keeping its colour.
  void DisplayFrame(bool value);

  // Draw order the assistant takes while walking toward this point.
  int sortingOrder = 10;
  // A link needs listing on one side only; empty entries are skipped.
  std::vector<Ref<PathPoint>> connectedPoints;
  Ref<Node> locationObject;
};

}  // namespace pawlish
