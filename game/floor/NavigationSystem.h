#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/floor/PathPoint.h"

namespace pawlish {

class InteractableNode;

// The salon's walk graph: the authored neighbour lists turned into an undirected weighted graph
// once per level, shortest paths for each tap, and the numbering of the stations' queue badges.
class NavigationSystem : public Component {
 public:
  struct PathConnection {
    int indexTo = 0;
    float weight = 0.0f;
  };

  // Builds the graph from the points switched on at this moment.
  void Setup() { SetupGraph(); }
  // The cheapest path, both ends included; just `start` when it is the target.  Empty when the
  // target cannot be reached or either end is not in the graph.
  std::vector<PathPoint*> FindPath(PathPoint& start, PathPoint& target) const;
  // Badge numbers from 1, in queue order; a station queued twice gets two.
  void UpdateNavigationMarkers(const std::vector<Ref<InteractableNode>>& interactionQueue);
  // Position in the graph by identity, -1 if absent.
  int IndexOf(const PathPoint* pathPoint) const;
  bool IsIn(const PathPoint* pathPoint, const std::vector<PathConnection>& connections) const;
  // Every point and every station under the container, switched-off ones included.
  void LoadPathNodes();
  // One line per point: its number, then its neighbours' numbers.
  void LogGraph() const;

  Ref<Node> levelPathPointsContainer;
  std::vector<Ref<PathPoint>> pathPoints;  // the index of a point is its number in the graph
  std::vector<Ref<InteractableNode>> interactableNodes;
  std::vector<std::vector<PathConnection>> graph;
  std::vector<Ref<PathPoint>> indexer;

 private:
  void SetupGraph();
};

}  // namespace pawlish
