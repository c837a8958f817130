/*
 * Collects the points and stations under a container, links the points into a weighted graph and
 * searches it for shortest paths. LoadPathNodes fills pathPoints, Setup builds the graph from them
 * and FindPath reads the result, so they run in that order. Graph numbers are positions in
 * indexer, a copy of pathPoints taken when the graph is built, so edges and lookups still agree if
 * pathPoints is reloaded later. The queue badges use only the station list.
 */
#include "game/floor/NavigationSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/floor/InteractableNode.h"

namespace pawlish {

int NavigationSystem::IndexOf(const PathPoint* pathPoint) const {
  if (!pathPoint) return -1;
  for (size_t i = 0; i < indexer.size(); ++i)
    if (indexer[i].Get() == pathPoint) return static_cast<int>(i);
  return -1;
}

bool NavigationSystem::IsIn(const PathPoint* pathPoint, const std::vector<PathConnection>& connections) const {
  // An absent point has index -1, which no stored edge carries, so the answer is then false.
  const int index = IndexOf(pathPoint);
  return std::any_of(connections.begin(), connections.end(), [index](const PathConnection& c) { return c.indexTo == index; });
}

void NavigationSystem::SetupGraph() {
  graph.assign(pathPoints.size(), {});
  // Filled before the loop, since IndexOf searches indexer and not pathPoints.
  indexer = pathPoints;
  for (size_t p = 0; p < pathPoints.size(); ++p) {
    PathPoint* point = pathPoints[p].Get();
    if (!point) continue;
    for (const Ref<PathPoint>& neighbour : point->connectedPoints) {
      PathPoint* q = neighbour.Get();
      if (!q || !q->GetNode().ActiveSelf()) continue;
      const int qi = IndexOf(q);
      if (qi < 0) {
        Log::Warning("NavigationSystem: " + point->GetNode().Name() + " lists " + q->GetNode().Name() +
                     ", which is not a point of this salon");
        continue;
      }
      const float weight = PathPoint::Distance(*q, *point);
      // Each link is stored in both directions, and the checks keep a link listed on both sides
      // from doubling. If 0 lists 1 and 1 lists 0, the pass for 0 stores both edges and the pass
      // for 1 adds nothing.
      if (!IsIn(q, graph[p])) graph[p].push_back({qi, weight});
      if (!IsIn(point, graph[static_cast<size_t>(qi)])) graph[static_cast<size_t>(qi)].push_back({static_cast<int>(p), weight});
    }
  }
}

std::vector<PathPoint*> NavigationSystem::FindPath(PathPoint& start, PathPoint& target) const {
  const int s = IndexOf(&start);
  const int t = IndexOf(&target);
  if (s < 0 || t < 0 || graph.size() != indexer.size()) return {};
  constexpr float FAR = std::numeric_limits<float>::max();
  const size_t n = indexer.size();
  std::vector<float> distance(n, FAR);
  std::vector<int> previous(n, 0);
  std::vector<bool> done(n, false);
  distance[static_cast<size_t>(s)] = 0.0f;
  // Dijkstra's search with a plain scan for the nearest open point. With edges 0-1 and 1-2 of
  // weight 2 and 0-2 of weight 5, point 2 is first reached at 5, then improved to 4 through 1,
  // giving the path 0, 1, 2.
  for (size_t round = 0; round < n; ++round) {
    int u = -1;
    for (size_t i = 0; i < n; ++i)
      if (!done[i] && (u < 0 || distance[i] < distance[static_cast<size_t>(u)])) u = static_cast<int>(i);
    // The nearest open point being at FAR means that the rest cannot be reached from the start.
    if (u < 0 || distance[static_cast<size_t>(u)] == FAR) break;
    done[static_cast<size_t>(u)] = true;
    for (const PathConnection& c : graph[static_cast<size_t>(u)]) {
      const float through = distance[static_cast<size_t>(u)] + c.weight;
      if (distance[static_cast<size_t>(c.indexTo)] > through) {
        distance[static_cast<size_t>(c.indexTo)] = through;
        previous[static_cast<size_t>(c.indexTo)] = u;
      }
    }
  }
  if (distance[static_cast<size_t>(t)] == FAR) return {};
  std::vector<PathPoint*> path;
  // Walks back from the target, so the path is reversed below. The zeros that previous starts with
  // are not followed: every point on this walk was reached, and its entry was set then.
  for (int v = t; v != s; v = previous[static_cast<size_t>(v)]) path.push_back(indexer[static_cast<size_t>(v)].Get());
  path.push_back(&start);
  std::reverse(path.begin(), path.end());
  return path;
}

void NavigationSystem::UpdateNavigationMarkers(const std::vector<Ref<InteractableNode>>& interactionQueue) {
  // Cleared first because AddNavigationMarker is called once per queue place, and marks from the
  // last queue would otherwise mix with the new ones.
  for (const auto& station : interactableNodes)
    if (station) station->ClearNavigationMarks();
  for (size_t i = 0; i < interactionQueue.size(); ++i)
    if (interactionQueue[i]) interactionQueue[i]->AddNavigationMarker(static_cast<int>(i) + 1);
}

void NavigationSystem::LoadPathNodes() {
  pathPoints.clear();
  interactableNodes.clear();
  if (!levelPathPointsContainer) {
    Log::Warning("NavigationSystem: no path points container");
    return;
  }
  std::vector<PathPoint*> points;
  levelPathPointsContainer->GetComponentsInChildren<PathPoint>(points, true);
  for (PathPoint* p : points) pathPoints.emplace_back(p);
  Log::Info("Loaded " + std::to_string(pathPoints.size()) + " path points");
  std::vector<InteractableNode*> stations;
  levelPathPointsContainer->GetComponentsInChildren<InteractableNode>(stations, true);
  for (InteractableNode* station : stations) interactableNodes.emplace_back(station);
}

void NavigationSystem::LogGraph() const {
  for (size_t i = 0; i < graph.size(); ++i) {
    std::string line = std::to_string(i) + ": ";
    for (const PathConnection& c : graph[i]) line += std::to_string(c.indexTo) + " ";
    Log::Info(line);
  }
}

}  // namespace pawlish
