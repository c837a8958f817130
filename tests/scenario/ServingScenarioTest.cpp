// Serving visitors end to end through pawlish-driver: the taps a player makes, what the order
// accepts, what it pays and gives, and the counter the coins block.
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioScript.h"

namespace pawlish::scenario {
namespace {

constexpr const char* NOTHING_ACCEPTABLE =
    "VisitorController.TakeCarriables: <color=red>brought no acceptable carriables to visitor</color>";

// One visitor at the first counter from the first frame, in no hurry.
Json OneVisitor(VisitorSpec v) { return LevelRecord({v}, 1); }

VisitorSpec Wants(std::vector<std::string> items, std::string animal = "None", std::vector<std::string> services = {}) {
  VisitorSpec v;
  v.items = std::move(items);
  v.animal = std::move(animal);
  v.services = std::move(services);
  v.patience = {120, 60, 40};
  return v;
}

DriverOutput Played(const std::vector<std::string>& script) {
  DriverOutput out = RunDriver(script);
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_TRUE(out.Of("error").empty()) << out.text.substr(0, 6000);
  return out;
}

// Likes come from level index 5 on, smiles from index 19 on; here a full-patience delivery.
TEST(ServingScenario, LikesAndSmilesStartAtTheirLevelIndex) {
  struct Case {
    int index, likes, smiles;
  };
  for (const Case& c : {Case{4, 0, 0}, Case{5, 1, 0}, Case{18, 1, 0}, Case{19, 1, 1}}) {
    SCOPED_TRACE("level index " + std::to_string(c.index));
    const DriverOutput out = Played({Play(OneVisitor(Wants({"ITEM_1"})), c.index), Tap("ITEM_1"), TapCounter(0), Advance(20), State()});
    const Json state = out.State(0);
    EXPECT_EQ(DriverOutput::Count(out.lines, "event", "SERVE_CLIENTS"), 1) << out.text.substr(0, 6000);
    EXPECT_EQ(state["likes"], c.likes);
    EXPECT_EQ(state["smiles"], c.smiles);
  }
}

// The order takes one FOOD; the first in slot order goes, the other stays in the right hand.  A
// second visitor keeps the level going (a won level empties the hands).
TEST(ServingScenario, TwoFoodPacketsForOneOrderedFood) {
  VisitorSpec stays = Wants({"ITEM_2"});
  stays.infinitePatience = true;
  const DriverOutput out = Played({Play(LevelRecord({Wants({"FOOD"}), stays}, 2)), Advance(7), Tap("FOOD"), Advance(10), Tap("FOOD"),
                                Advance(5), State(), TapCounter(0), Advance(10), State()});
  const Json before = out.State(0);
  ASSERT_EQ(before["hands"], (Json::array({{{"kind", "ITEM"}, {"item", "FOOD"}}, {{"kind", "ITEM"}, {"item", "FOOD"}}})))
      << out.text.substr(0, 6000);
  const Json after = out.State(1);
  EXPECT_EQ(after["hands"], (Json::array({nullptr, {{"kind", "ITEM"}, {"item", "FOOD"}}})));
  EXPECT_EQ(DriverOutput::Count(out.lines, "event", "SERVE_CLIENTS"), 1);
}

// A pet is taken only with exactly the ordered services: none missing, none extra.
TEST(ServingScenario, PetsAreTakenWithExactlyTheOrderedServices) {
  struct Case {
    std::vector<std::string> ordered, applied;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {{"BATH"}, {"BATH"}, true},
      {{"BATH", "GROOMING1"}, {"BATH"}, false},
      {{"BATH"}, {"BATH", "GROOMING1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Json(c.ordered).dump() + " ordered, " + Json(c.applied).dump() + " applied");
    std::vector<std::string> script = {Play(OneVisitor(Wants({}, "CAT1", c.ordered))), Tap("SPAWNER1"), Advance(6)};
    for (const std::string& service : c.applied) {
      const std::string station = service == "BATH" ? "BATH1" : service;
      for (const std::string& line : {Tap(station), Advance(16), Tap(station), Advance(6)}) script.push_back(line);
    }
    for (const std::string& line : {State(), TapCounter(0), Advance(8), State()}) script.push_back(line);
    const DriverOutput out = Played(script);

    Json services = c.applied;
    ASSERT_EQ(out.State(0)["hands"][0], (Json{{"kind", "ANIMAL"}, {"animal", "CAT1"}, {"services", services}}))
        << out.text.substr(0, 6000);
    const Json after = out.State(1);
    EXPECT_EQ(DriverOutput::Count(out.AfterState(0), "event", "SERVE_CLIENTS"), c.accepted ? 1 : 0);
    EXPECT_EQ(DriverOutput::Count(out.AfterState(0), "log", NOTHING_ACCEPTABLE), c.accepted ? 0 : 1);
    if (c.accepted) {
      EXPECT_TRUE(after["hands"][0].is_null());
    } else {
      EXPECT_EQ(after["hands"][0]["animal"], "CAT1") << "a refused pet stays in the hands";
      EXPECT_FALSE(after["counters"][0]["visitor"]["order"]["animalReceived"].get<bool>());
    }
  }
}

// A served visitor's coins lie on its counter, and the next visitor waits for them to be touched.
TEST(ServingScenario, APaidVisitorsCounterWaitsForItsCoins) {
  VisitorSpec first = Wants({"ITEM_1"});
  VisitorSpec other = Wants({"ITEM_2"});
  other.infinitePatience = true;
  VisitorSpec next = Wants({"ITEM_3"});
  next.type = "Stacy";
  const DriverOutput out = Played({Play(LevelRecord({first, other, other, next}, 3)), Tap("ITEM_1"), TapCounter(0), Advance(15),
                                State(), Advance(10), State(), TouchCoins(0), Advance(1), State()});
  const Json paid = out.State(0);
  EXPECT_TRUE(paid["counters"][0]["visitor"].is_null()) << out.text.substr(0, 6000);
  EXPECT_GT(paid["counters"][0]["coins"].get<int>(), 0);
  EXPECT_EQ(paid["counters"][0]["coins"], paid["coins"]) << "the heap holds the payment booked";
  EXPECT_TRUE(out.State(1)["counters"][0]["visitor"].is_null()) << "10 s later the coins still block the counter";
  const Json touched = out.State(2);
  EXPECT_EQ(touched["counters"][0]["coins"], 0);
  ASSERT_TRUE(touched["counters"][0]["visitor"].is_object());
  EXPECT_EQ(touched["counters"][0]["visitor"]["type"], "Stacy");
  EXPECT_EQ(touched["coins"], paid["coins"]) << "touching flies the coins, it does not book them again";
}

// A delivery that leaves the order open moves patience back one level with the same part used:
// 3 of level 1's 6 s used becomes 6 of level 0's 12 s.  The assistant waits at the counter with
// the first toy before the visitor arrives, so the tap hands it over on the very frame chosen.
TEST(ServingScenario, APartialDeliveryAtLevelOneRestartsLevelZeroWithTheSamePartUsed) {
  VisitorSpec v = Wants({"ITEM_1", "ITEM_2"});
  v.patience = {12, 6, 4};
  v.appearTime = 8.0;
  const std::vector<std::string> prefix = {Play(LevelRecord({v})), Tap("ITEM_1"), TapCounter(0), Advance(16), State()};

  // First run: when did the visitor arrive?  Its level-0 timer tells.
  const DriverOutput probe = Played(prefix);
  const Json early = probe.State(0);
  ASSERT_EQ(early["assistant"]["queue"], Json::array()) << probe.text.substr(0, 6000);
  ASSERT_EQ(early["hands"][0], (Json{{"kind", "ITEM"}, {"item", "ITEM_1"}})) << "the toy waits in the hand";
  const Json visitor = VisitorAt(early, 0);
  ASSERT_TRUE(visitor["arrived"].get<bool>()) << early.dump();
  ASSERT_EQ(visitor["patience"], 0);
  const long now = 16 * 60;
  const long arrived = now - std::lround((12.0 - visitor["patienceLeft"].get<double>()) * 60.0);

  // Second run: the same, then the tap at 15 s after arrival (3 s into level 1).
  std::vector<std::string> script = prefix;
  script.push_back(Frames(arrived + 15 * 60 - now));
  script.push_back(State());
  script.push_back(TapCounter(0));
  script.push_back(State());
  const DriverOutput out = Played(script);
  const Json before = VisitorAt(out.State(1), 0), after = VisitorAt(out.State(2), 0);
  EXPECT_EQ(before["patience"], 1);
  EXPECT_NEAR(before["patienceLeft"].get<double>(), 3.0, 0.02);
  EXPECT_EQ(after["patience"], 0);
  EXPECT_NEAR(after["patienceLeft"].get<double>(), 6.0, 0.04);
  EXPECT_EQ(after["order"]["items"], Json::array({"ITEM_2"}));
  EXPECT_TRUE(out.State(2)["hands"][0].is_null());
}

// Touching a heap of 7 coins flies its 3 coin figures 0.1 s apart for 0.5 s each; they carry 2, 2
// and 3 onto the coin goal as they land.  The cat pays its revenue, set to 7 here; a second visitor
// keeps the level going so the heap is touched, not collected by the level's end.
TEST(ServingScenario, ASevenCoinHeapLandsTwoTwoAndThree) {
  const Json reset = {{"cmd", "reset"},
                      {"config",
                       {{"petsRevenue",
                         {{{"animalType", 1}, {"revenue", 7}}, {{"animalType", 2}, {"revenue", 5}}, {{"animalType", 3}, {"revenue", 8}}}}}}};
  VisitorSpec stays = Wants({"ITEM_2"});
  stays.infinitePatience = true;
  Json level = LevelRecord({Wants({}, "CAT1"), stays}, 2);
  level["mainGoal"] = {{"eventType", "EARN_COINS"}, {"targetValue", 100}};
  const DriverOutput out = Played({Line(reset), Play(level), Tap("SPAWNER1"), Advance(5), TapCounter(0), Advance(6), State(),
                                   TouchCoins(0), Advance(0.55), State(), Advance(0.1), State(), Advance(0.1), State()});
  const Json heap = out.State(0);
  ASSERT_EQ(heap["counters"][0]["coins"], 7) << out.text.substr(0, 6000);
  const int shown = heap["hud"]["goal"].get<int>();
  EXPECT_EQ(out.State(1)["hud"]["goal"], shown + 2);
  EXPECT_EQ(out.State(2)["hud"]["goal"], shown + 4);
  EXPECT_EQ(out.State(3)["hud"]["goal"], shown + 7);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(DriverOutput::Count(out.AfterState(n), "sound", "CoinCollect"), 1) << "landing " << n;
  EXPECT_EQ(out.State(3)["coins"], 7) << "the level booked the payment once";
}

}  // namespace
}  // namespace pawlish::scenario
