// The reception end to end through pawlish-driver: who comes when, patience, coins on counters.
#include <gtest/gtest.h>

#include <functional>

#include "tests/scenario/ScenarioScript.h"

namespace pawlish::scenario {
namespace {

// Visitors standing at (or walking to) the counters, as "index:type" per counter ("-" for none).
std::vector<std::string> Counters(const Json& state) {
  std::vector<std::string> seen;
  for (const Json& counter : state["counters"]) {
    const Json& v = counter["visitor"];
    seen.push_back(v.is_null() ? "-" : std::to_string(v["index"].get<int>()) + ":" + v["type"].get<std::string>());
  }
  return seen;
}

using Expect = std::vector<std::string>;

struct Scenario {
  const char* name;
  std::vector<std::string> script;
  std::function<void(const DriverOutput&)> check;
};

VisitorSpec Waiting(const char* type, double appearTime = 0.0) {
  VisitorSpec v;
  v.type = type;
  v.appearTime = appearTime;
  v.infinitePatience = true;
  return v;
}

VisitorSpec Impatient(const char* type, std::vector<double> patience, double appearTime = 0.0) {
  VisitorSpec v;
  v.type = type;
  v.appearTime = appearTime;
  v.patience = std::move(patience);
  return v;
}

std::vector<Scenario> Scenarios() {
  return {
      // Only the head of the list is considered: a later entry due earlier waits behind it.
      {"VisitorsComeInListOrder",
       {Play(LevelRecord({Waiting("Lizy", 3.0), Waiting("Nolan", 0.0)})), Advance(2.5), State(), Advance(3.5), State()},
       [](const DriverOutput& out) {
         EXPECT_EQ(Counters(out.State(0)), (Expect{"-", "-", "-"}));
         EXPECT_EQ(Counters(out.State(1)), (Expect{"0:Lizy", "1:Nolan", "-"}));
       }},
      // Four visitors due at once: three counters, the fourth keeps waiting.
      {"OnlyAFreeCounterTakesAVisitor",
       {Play(LevelRecord({Waiting("Barry"), Waiting("Lizy"), Waiting("Nolan"), Waiting("Stacy")})), Advance(20), State()},
       [](const DriverOutput& out) {
         EXPECT_EQ(Counters(out.State(0)), (Expect{"0:Barry", "1:Lizy", "2:Nolan"}));
       }},
      // Three stand at the counters from the first frame; the 4th and 5th come by their time once a
      // counter is free (the first visitor gives up after 3 s and leaves unpaid).
      {"SectionsOccupiedFromStartFiveWithThreeCounters",
       {Play(LevelRecord({Impatient("Barry", {1, 1, 1}), Waiting("Lizy"), Waiting("Nolan"), Waiting("Stacy", 30),
                          Waiting("Barry", 31)},
                         5)),
        Frames(1), State(), Advance(20), State(), Advance(15), State()},
       [](const DriverOutput& out) {
         const Json first = out.State(0);
         EXPECT_EQ(Counters(first), (Expect{"0:Barry", "1:Lizy", "2:Nolan"}));
         for (int k = 0; k < 3; ++k) EXPECT_TRUE(VisitorAt(first, k)["arrived"].get<bool>()) << "fast mode arrives at once";
         EXPECT_EQ(Counters(out.State(1)), (Expect{"-", "1:Lizy", "2:Nolan"})) << "the 4th waits for its time";
         EXPECT_EQ(Counters(out.State(2)), (Expect{"3:Stacy", "1:Lizy", "2:Nolan"}));
       }},
      // A visitor waiting for an empty reception holds back everyone behind it, even with free counters.
      {"WaitUntilReceptionIsEmptyHoldsBackTheQueue",
       {Play(LevelRecord({Impatient("Barry", {6, 3, 2}),
                          [] {
                            VisitorSpec v = Waiting("Lizy", 2.0);
                            v.waitUntilReceptionIsEmpty = true;
                            return v;
                          }(),
                          Waiting("Nolan", 3.0)},
                         1)),
        Advance(8), State(), Advance(30), State()},
       [](const DriverOutput& out) {
         EXPECT_EQ(Counters(out.State(0)), (Expect{"0:Barry", "-", "-"}));
         EXPECT_EQ(Counters(out.State(1)), (Expect{"1:Lizy", "2:Nolan", "-"}));
       }},
      // Patience 12/6/4 from arrival on the first frame: annoyed at 18 s, lost at 22 s.
      {"PatienceAnnoysAtEighteenAndLosesAtTwentyTwoSeconds",
       {Play(LevelRecord({Impatient("Barry", {12, 6, 4})}, 1)), Advance(17.9), State(), Advance(0.2), State(),
        Advance(3.8), State(), Advance(0.2), State(), Advance(2), State()},
       [](const DriverOutput& out) {
         EXPECT_EQ(DriverOutput::Count(out.AfterState(-1), "event", "ANNOYED_CLIENT"), 0);
         EXPECT_EQ(out.State(0)["counters"][0]["visitor"]["patience"], 1);
         EXPECT_EQ(DriverOutput::Count(out.AfterState(0), "event", "ANNOYED_CLIENT"), 1);
         EXPECT_EQ(out.State(1)["counters"][0]["visitor"]["patience"], 2);
         EXPECT_EQ(DriverOutput::Count(out.lines, "event", "ANNOYED_CLIENT"), 1);
         EXPECT_EQ(DriverOutput::Count(out.lines, "event", "LOSE_CLIENT"), 1);
         EXPECT_EQ(DriverOutput::Count(out.AfterState(2), "event", "LOSE_CLIENT"), 1) << "lost between 21.9 and 22.1 s";
         // The only visitor has come and gone (after its angry moment): the level ends, lost.
         EXPECT_EQ(DriverOutput::Count(out.AfterState(3), "log", "Game end"), 1);
       }},
      // Red from the start: annoyed on arrival, lost 4 s later.
      {"RedPatienceIsAnnoyedAtOnceAndLostAfterFourSeconds",
       {Play(LevelRecord({[] {
                            VisitorSpec v = Impatient("Stacy", {12, 6, 4});
                            v.startWithRedPatience = true;
                            return v;
                          }()},
                         1)),
        Frames(1), State(), Advance(3.9), State(), Advance(0.2), State()},
       [](const DriverOutput& out) {
         EXPECT_EQ(DriverOutput::Count(out.AfterState(-1), "event", "ANNOYED_CLIENT"), 1);
         EXPECT_EQ(DriverOutput::Count(out.AfterState(0), "event", "LOSE_CLIENT"), 0);
         EXPECT_EQ(DriverOutput::Count(out.AfterState(1), "event", "LOSE_CLIENT"), 1);
       }},
  };
}

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class ReceptionScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(ReceptionScenario, Plays) {
  const DriverOutput out = RunDriver(GetParam().script);
  ASSERT_EQ(out.exitCode, 0);
  ASSERT_TRUE(out.Of("error").empty()) << out.text;
  GetParam().check(out);
  if (HasFailure()) ADD_FAILURE() << "driver output:\n" << out.text.substr(0, 20000);
}

INSTANTIATE_TEST_SUITE_P(Driver, ReceptionScenario, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pawlish::scenario
