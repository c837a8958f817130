#pragma once
// Small builders for scenario scripts: level records, visitors and the commands around them.
#include <string>
#include <vector>

#include "tests/scenario/DriverRun.h"

namespace pawlish::scenario {

struct VisitorSpec {
  double appearTime = 0.0;
  std::vector<std::string> items = {"ITEM_1"};
  std::string animal = "None";
  std::vector<std::string> services;
  std::vector<double> patience = {60, 30, 20};
  std::string type = "Barry";
  bool waitUntilReceptionIsEmpty = false;
  bool startWithRedPatience = false;
  bool infinitePatience = false;
};

inline Json VisitorRecord(const VisitorSpec& v) {
  return Json{{"visitorType", v.type},
              {"appearTime", v.appearTime},
              {"animal", v.animal},
              {"services", v.services},
              {"items", v.items},
              {"patienceDurations", v.patience},
              {"infinitePatience", v.infinitePatience},
              {"waitUntilReceptionIsEmpty", v.waitUntilReceptionIsEmpty},
              {"startWithRedPatience", v.startWithRedPatience}};
}

// A level serving visitors for 200 s; the goal asks for all of them.
inline Json LevelRecord(const std::vector<VisitorSpec>& visitors, int sectionsOccupiedFromStart = 0) {
  Json list = Json::array();
  for (const VisitorSpec& v : visitors) list.push_back(VisitorRecord(v));
  return Json{{"mainGoal", {{"eventType", "SERVE_CLIENTS"}, {"targetValue", static_cast<int>(visitors.size())}}},
              {"timeLimit", 200.0},
              {"sectionsOccupiedFromStart", sectionsOccupiedFromStart},
              {"visitors", list}};
}

// Level index 4: the shelves and the dispenser are in the salon, likes and smiles not yet given.
inline std::string Play(const Json& level, int index = 4) {
  return Line({{"cmd", "level"}, {"index", index}, {"level", level}});
}
inline std::string Advance(double seconds) { return Line({{"cmd", "advance"}, {"seconds", seconds}}); }
inline std::string Frames(long n) { return Line({{"cmd", "frames"}, {"n", n}}); }
inline std::string Tap(const std::string& station) { return Line({{"cmd", "tap"}, {"station", station}}); }
inline std::string TapCounter(int counter) {
  return Line({{"cmd", "tap"}, {"station", "RECEPTION"}, {"counter", counter}});
}
inline std::string TouchCoins(int counter) { return Line({{"cmd", "touchCoins"}, {"counter", counter}}); }
inline std::string State() { return Line({{"cmd", "state"}}); }

// The visitor standing at (or walking to) a counter of a state, or null.
inline Json VisitorAt(const Json& state, int counter) { return state["counters"][counter]["visitor"]; }

}  // namespace pawlish::scenario
