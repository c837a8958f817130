/*
 * Checks how the walk graph is built from the points' link lists and which route FindPath picks
 * over it. A test lays out named points, links them, then calls Build, which collects the points
 * and turns their lists into weighted edges. Routes and neighbours are then read back by name or
 * number.
 */
#include "game/floor/NavigationSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FloorFixture.h"

namespace pawlish {
namespace {

// Points laid out under one container, numbered in creation order.
class NavigationSystemTest : public FloorFixture {
 protected:
  PathPoint& Point(const std::string& name, Vec2 position) {
    Node& node = container.AddChild(name);
    node.SetPosition(position);
    PathPoint& p = node.AddComponent<PathPoint>();
    points[name] = &p;
    return p;
  }
  // Writes into the list of `from` alone; the graph makes the way back. Both points must exist
  // already, since at() throws on an unknown name.
  void Link(const std::string& from, const std::string& to) { points.at(from)->connectedPoints.emplace_back(points.at(to)); }
  // Call after the last Point, Link or SetActive: the graph is made from the lists as they stand
  // now.
  void Build() {
    navigation.levelPathPointsContainer = container;
    navigation.LoadPathNodes();
    navigation.Setup();
  }
  std::string Path(const std::string& from, const std::string& to) {
    std::string text;
    for (PathPoint* p : navigation.FindPath(*points.at(from), *points.at(to))) text += p->GetNode().Name() + " ";
    return text;
  }
  std::vector<int> Neighbours(const std::string& name) {
    std::vector<int> out;
    for (const auto& c : navigation.graph[static_cast<size_t>(navigation.IndexOf(points.at(name)))]) out.push_back(c.indexTo);
    return out;
  }

  Node& container = Root().AddChild("salon");
  NavigationSystem& navigation = Root().AddChild("navigation").AddComponent<NavigationSystem>();
  std::map<std::string, PathPoint*> points;
};

TEST_F(NavigationSystemTest, LinksBecomeUndirectedOnceAndSkipSwitchedOffNeighbours) {
  Point("a", {0, 0});     // 0
  Point("b", {3, 4});     // 1
  Point("c", {6, 0});     // 2
  Point("off", {0, 5});   // 3
  Link("a", "b");
  Link("b", "a");  // listed on both sides
  Link("b", "c");
  points.at("b")->connectedPoints.emplace_back();  // an empty entry
  Link("a", "off");
  Link("off", "c");
  // `a` lists this point and loses that link, but the point's own link to `c` still gives the
  // edges 3 to 2 and 2 to 3.
  points.at("off")->GetNode().SetActive(false);
  Build();

  EXPECT_TRUE(Log::Contains("Loaded 4 path points")) << "switched-off points are loaded too";
  EXPECT_EQ(Neighbours("a"), (std::vector<int>{1}));
  EXPECT_EQ(Neighbours("b"), (std::vector<int>{0, 2}));
  EXPECT_EQ(Neighbours("c"), (std::vector<int>{1, 3})) << "the switched-off point still links from its own list";
  EXPECT_EQ(Neighbours("off"), (std::vector<int>{2}));
  // From (0, 0) to (3, 4) is sqrt(9 + 16) = 5, the same both ways.
  EXPECT_FLOAT_EQ(navigation.graph[0][0].weight, 5.0f);
  EXPECT_FLOAT_EQ(navigation.graph[1][0].weight, 5.0f);

  Log::Clear();
  navigation.LogGraph();
  EXPECT_EQ(Log::Texts(), (std::vector<std::string>{"0: 1 ", "1: 0 2 ", "2: 1 3 ", "3: 2 "}));
}

TEST_F(NavigationSystemTest, EqualRoutesGoThroughLowerNumberedPoints) {
  // A square: start and goal on one diagonal, two equally long ways round.
  Point("start", {0, 0});  // 0
  Point("low", {0, 2});    // 1
  Point("high", {2, 0});   // 2
  Point("goal", {2, 2});   // 3
  Link("start", "high");   // the higher-numbered way is met first
  Link("start", "low");
  Link("high", "goal");
  Link("low", "goal");
  Build();
  // Both ways are 2 + 2 = 4 long, so point number 1 beats number 2 in either direction, although
  // its link was added later.
  EXPECT_EQ(Path("start", "goal"), "start low goal ");
  EXPECT_EQ(Path("goal", "start"), "goal low start ");
}

TEST_F(NavigationSystemTest, ShortestPathAndTheCasesWithoutOne) {
  Point("door", {0, 0});
  Point("hall", {1, 0});
  Point("bath", {5, 0});
  Point("corner", {1, 3});
  Point("island", {9, 9});
  Link("door", "hall");
  Link("hall", "bath");
  Link("door", "corner");
  Link("corner", "bath");
  Build();
  // Through the hall it is 1 + 4 = 5, through the corner about 3.16 + 5 = 8.16.
  EXPECT_EQ(Path("door", "bath"), "door hall bath ");
  EXPECT_EQ(Path("bath", "bath"), "bath ") << "to itself: one point";
  EXPECT_EQ(Path("door", "island"), "") << "unreachable";
  EXPECT_EQ(Path("island", "door"), "");

  // Placed outside the container and made after Build, so it has no number in the graph.
  PathPoint& stranger = Root().AddChild("stranger").AddComponent<PathPoint>();
  EXPECT_TRUE(navigation.FindPath(stranger, *points.at("door")).empty()) << "a start outside the graph";
}

}  // namespace
}  // namespace pawlish
