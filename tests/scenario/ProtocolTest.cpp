// The driver's protocol: what every line looks like, bad lines, the end lines, the touch blocker,
// the state snapshot's fields and the same output for the same script.
#include <gtest/gtest.h>

#include <set>

#include "tests/scenario/DriverRun.h"

namespace pawlish::scenario {
namespace {

// A level without visitors that ends when its clock runs out; won when the goal asks for nothing.
Json EmptyLevel(int serveTarget, double timeLimit) {
  // With no visitors nobody can be served, so a target of 0 is met and a target of 1 can never be:
  // the target alone picks the result.
  return Json{{"mainGoal", {{"eventType", "SERVE_CLIENTS"}, {"targetValue", serveTarget}}},
              {"timeLimit", timeLimit},
              {"visitors", Json::array()}};
}

// The record travels inside the command, so the test plays exactly this level under index 0.
std::string PlayLevel(const Json& level) { return Line({{"cmd", "level"}, {"index", 0}, {"level", level}}); }

// The script mixes commands that work with a last line that isn't JSON. The exit code must still
// be 0, because a bad line is reported in the output and doesn't fail the run.
TEST(DriverProtocol, EveryLineIsOneObjectOfAKnownKind) {
  const DriverOutput out = RunDriver({Line({{"cmd", "reset"}, {"seed", 2}}), Line({{"cmd", "level"}, {"index", 0}}),
                                      Line({{"cmd", "tap"}, {"station", "SPAWNER1"}}), Line({{"cmd", "advance"}, {"seconds", 5}}),
                                      Line({{"cmd", "state"}}), "{broken"});
  ASSERT_EQ(out.exitCode, 0);
  // These are the kinds this script may print, not all the driver knows: "ui" is read by a later
  // test, so adding that command here means adding its kind too.
  const std::set<std::string> kinds = {"log", "event", "sound", "end", "error", "ignored", "state", "autoplay"};
  // Without this an empty output would pass, as the loop below would check nothing.
  ASSERT_FALSE(out.lines.empty());
  for (const Json& line : out.lines) {
    ASSERT_TRUE(line.is_object()) << out.text;
    // An empty object has no first key, so this has to stop the test before begin() is read.
    ASSERT_FALSE(line.empty());
    // The first key names the kind and further keys add detail, as in {"ignored": "tap", "reason":
    // "input blocked"}.
    EXPECT_TRUE(kinds.count(line.begin().key())) << line.dump();
  }
  EXPECT_EQ(out.Of("state").size(), 1u);
  EXPECT_EQ(DriverOutput::Count(out.lines, "sound", "StationsClick"), 1) << "the tap clicks once";
}

// A bad line prints one error naming what is wrong, changes nothing, and the script goes on.
TEST(DriverProtocol, BadLinesPrintOneErrorAndTheScriptGoesOn) {
  struct Case {
    std::string line;
    // Part of the expected message, not all of it, so the wording around it may change.
    std::string says;
  };
  // Each entry breaks one rule of an otherwise usable command. The limits are tried from several
  // sides: 1.5 is refused for its fraction and 1e300 for its size, both as not a "whole number",
  // and the run length is capped for seconds, frames and autoplay alike.
  const std::vector<Case> cases = {
      {"{not json", "bad JSON"},
      {"[1,2]", "JSON object"},
      {R"({"seed":1})", "no \"cmd\""},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"tap","station":"BATH9"})", "unknown station \"BATH9\""},
      {R"({"cmd":"tap"})", "\"station\""},
      {R"({"cmd":"tap","station":"RECEPTION","counter":7})", "no reception counter 7"},
      {R"({"cmd":"touchCoins","counter":-1})", "no reception counter -1"},
      {R"({"cmd":"tapVisitor","counter":0})", "no visitor"},
      {R"({"cmd":"discard","hand":5})", "no hand 5"},
      {R"({"cmd":"advance","seconds":"ten"})", "\"seconds\" must be a number"},
      {R"({"cmd":"advance","seconds":-1})", "must not be negative"},
      {R"({"cmd":"frames","n":1.5})", "whole number"},
      {R"({"cmd":"frames","n":1e300})", "whole number"},
      {R"({"cmd":"discard","hand":-1e300})", "whole number"},
      // A slip of the finger must not hang the run.
      {R"({"cmd":"advance","seconds":1e12})", "more than a day"},
      {R"({"cmd":"frames","n":100000000000})", "more than a day"},
      {R"({"cmd":"autoplay","maxSeconds":1e12})", "more than a day"},
      {R"({"cmd":"pause"})", "\"value\""},
      {R"({"cmd":"wallclock","set":"yesterday"})", "must be a time"},
      {R"({"cmd":"player","set":{"gold":5}})", "unknown field \"gold\""},
      {R"({"cmd":"player","set":{"softCurrency":"lots"}})", "whole number"},
      {R"({"cmd":"player","set":{"upgrades":{"Sofa":1}}})", "\"Sofa\" is not an upgrade kind"},
      {R"({"cmd":"player","set":{"upgrades":{"GroomingTable":1,"Bath":99}}})", "\"Bath\" must be a level from 0 to"},
      {R"({"cmd":"level","level":{"visitors":[{"animal":"HORSE"}]}})", "\"HORSE\" is not a"},
      {R"({"cmd":"reset","seed":-3})", "must not be negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case gets its own run, so no case sees what another left behind. The bad line stands
    // between two state lines with no time run in between, so the two snapshots can be compared
    // whole.
    const DriverOutput out = RunDriver({Line({{"cmd", "level"}, {"index", 0}}), Line({{"cmd", "state"}}), c.line,
                                        Line({{"cmd", "state"}})});
    ASSERT_EQ(out.exitCode, 0);
    const std::vector<Json> errors = out.Of("error");
    // Must hold before errors[0] is read; it also catches a line reported twice.
    ASSERT_EQ(errors.size(), 1u) << out.text;
    EXPECT_NE(errors[0]["error"].get<std::string>().find(c.says), std::string::npos) << errors[0].dump();
    ASSERT_EQ(out.Of("state").size(), 2u) << "the line after the bad one still runs";
    Json before = out.State(0), after = out.State(1);
    // The snapshot includes the level's time, so a refused "advance" or "frames" that still ran
    // some of its frames would show here.
    EXPECT_EQ(before, after) << "a bad line changes nothing";
  }
}

TEST(DriverProtocol, EndLinesFollowTheLevelsResult) {
  struct Case {
    int serveTarget;
    const char* end;
  };
  for (const Case& c : {Case{0, "won"}, Case{1, "lost"}}) {
    SCOPED_TRACE(c.end);
    // The clock stops after 1 s; the other 3 s leave room for what comes between the end of the
    // clock and the end line.
    const DriverOutput out = RunDriver({PlayLevel(EmptyLevel(c.serveTarget, 1.0)), Line({{"cmd", "advance"}, {"seconds", 4}})});
    EXPECT_EQ(DriverOutput::Count(out.lines, "end", c.end), 1) << out.text;
    // With the count above, this rules out a second end line with the other result.
    EXPECT_EQ(out.Of("end").size(), 1u);
    EXPECT_EQ(DriverOutput::Count(out.lines, "log", "Game end"), 1);
  }
}

// Between the end of the clock and the end of the assistant's emotion the touch blocker is up.
TEST(DriverProtocol, TouchesAreIgnoredWhileTheTouchBlockerIsUp) {
  // The clock ends at 0.5 s and the touches come at 0.6 s, inside the blocked stretch. No time
  // runs between the two states, so any difference would come from the touches.
  const DriverOutput out = RunDriver({PlayLevel(EmptyLevel(1, 0.5)), Line({{"cmd", "advance"}, {"seconds", 0.6}}),
                                      Line({{"cmd", "state"}}), Line({{"cmd", "tap"}, {"station", "SPAWNER1"}}),
                                      Line({{"cmd", "powerup"}}), Line({{"cmd", "state"}})});
  const std::vector<Json> ignored = out.Of("ignored");
  ASSERT_EQ(ignored.size(), 2u) << out.text;
  EXPECT_EQ(ignored[0], (Json{{"ignored", "tap"}, {"reason", "input blocked"}}));
  EXPECT_EQ(ignored[1]["ignored"], "powerup");
  // A blocked touch is a valid command at the wrong moment, so it gets an "ignored" line and no
  // error.
  EXPECT_TRUE(out.Of("error").empty()) << out.text;
  EXPECT_EQ(DriverOutput::Count(out.AfterState(0), "sound", "StationsClick"), 0);
  // A power-up that was used up despite the block would show in the player's counts.
  EXPECT_EQ(out.State(0)["player"], out.State(1)["player"]);
}

TEST(DriverProtocol, StateCarriesEveryField) {
  const DriverOutput out = RunDriver({Line({{"cmd", "reset"}, {"seed", 4}}),
                                      Line({{"cmd", "level"}, {"index", 1}}),
                                      Line({{"cmd", "advance"}, {"seconds", 3}}), Line({{"cmd", "state"}})});
  const Json state = out.State(0);
  for (const char* key : {"time", "maxTime", "playing", "paused", "mainGoal", "additionalGoals", "coins", "likes",
                          "smiles", "counters", "hands", "stations", "assistant", "player"})
    EXPECT_TRUE(state.contains(key)) << key;
  // Compared exactly, with no tolerance: 3 s of frames must be reported as 3.0, without rounding
  // drift.
  EXPECT_EQ(state["time"], 3.0);
  EXPECT_TRUE(state["playing"].get<bool>());
  for (const char* key : {"type", "current", "target"}) EXPECT_TRUE(state["mainGoal"].contains(key)) << key;
  EXPECT_TRUE(state["mainGoal"]["type"].is_string()) << "enumerations by name";
  for (const char* key : {"point", "queue", "moving", "blocked"}) EXPECT_TRUE(state["assistant"].contains(key)) << key;
  for (const char* key : {"currentLevelIndex", "softCurrency", "hardCurrency", "lives", "visitorPatiencePowerUpCount"})
    EXPECT_TRUE(state["player"].contains(key)) << key;
  // Nothing has been picked up yet, so an empty hand must still have its place in the list.
  EXPECT_EQ(state["hands"].size(), 2u);
  // An empty list would let the loop below pass without checking a counter.
  ASSERT_FALSE(state["counters"].empty());
  for (const Json& counter : state["counters"])
    for (const char* key : {"visitor", "coins", "pet"}) EXPECT_TRUE(counter.contains(key)) << key;
  for (const char* tag : {"FOOD", "ITEM_1", "ITEM_2", "ITEM_3", "BATH1", "GROOMING1", "SPAWNER1", "SPAWNER2", "SPAWNER3"}) {
    // Has to be an ASSERT: state is const, and reading a missing key of a const JSON object with
    // [] is undefined.
    ASSERT_TRUE(state["stations"].contains(tag)) << tag;
    EXPECT_TRUE(state["stations"][tag].contains("active")) << tag;
    EXPECT_TRUE(state["stations"][tag].contains("busy")) << tag;
  }
  EXPECT_EQ(state["stations"]["BATH1"]["service"], "BATH");
  EXPECT_TRUE(state["stations"]["FOOD"].contains("packets"));
  EXPECT_TRUE(state["stations"]["SPAWNER1"]["pet"].is_object()) << "a spot starts the level with its pet";
}

TEST(DriverProtocol, UiReportsEveryUpgradeKind) {
  // The progress is set before "boot", so the game starts with it. Toys is put at level 5 and the
  // other kinds are left alone, which gives one kind at its maximum beside untouched ones.
  const DriverOutput out = RunDriver(
      {Line({{"cmd", "reset"}, {"prefs", {{"TCandPrivacy", "accepted"}}}}),
       Line({{"cmd", "player"},
             {"set", {{"currentLevelIndex", 1}, {"softCurrency", 100000}, {"upgrades", {{"Toys", 5}}}}}}),
       Line({{"cmd", "boot"}}), Line({{"cmd", "advance"}, {"seconds", 1}}), Line({{"cmd", "ui"}})});
  const std::vector<Json> ui = out.Of("ui");
  ASSERT_EQ(ui.size(), 1u) << out.text;
  const Json& upgrades = ui[0]["ui"]["upgrades"];
  // A new upgrade kind has to raise this number.
  ASSERT_EQ(upgrades.size(), 6u) << ui[0].dump();
  for (const auto& [kind, u] : upgrades.items()) {
    SCOPED_TRACE(kind);
    for (const char* key : {"level", "state", "inProgress", "ready", "available", "recommended", "remainingSeconds"})
      EXPECT_TRUE(u.contains(key)) << key;
    EXPECT_FALSE(u["inProgress"].get<bool>());
    // Null rather than 0, so "nothing running" can't be mistaken for an upgrade that has just
    // finished.
    EXPECT_TRUE(u["remainingSeconds"].is_null()) << "nothing running";
  }
  EXPECT_EQ(upgrades["Bath"]["state"], "available") << "its ladder is open from the start";
  // The "state" text and the "available" flag answer different questions: Bath's ladder is open,
  // yet at level index 1 its next entry can't be had, even with 100000 soft currency.
  EXPECT_FALSE(upgrades["Bath"]["available"].get<bool>()) << "its next entry opens at a later level";
  EXPECT_EQ(upgrades["GroomingTable"]["state"], "locked");
  EXPECT_EQ(upgrades["Toys"]["state"], "max");
  EXPECT_EQ(upgrades["Toys"]["level"], 5);
}

TEST(DriverProtocol, TheSameScriptPrintsTheSameLines) {
  // The fixed seed makes the runs comparable. Autoplay, the second chance and 20 s more take the
  // script through much of the game, so a stray source of chance or real time has many places to
  // show.
  const std::vector<std::string> script = {Line({{"cmd", "reset"}, {"seed", 11}}), Line({{"cmd", "level"}, {"index", 3}}),
                                           Line({{"cmd", "autoplay"}, {"maxSeconds", 600}}), Line({{"cmd", "state"}}),
                                           Line({{"cmd", "secondChance"}}), Line({{"cmd", "advance"}, {"seconds", 20}}),
                                           Line({{"cmd", "state"}})};
  const DriverOutput first = RunDriver(script);
  const DriverOutput second = RunDriver(script);
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.Of("autoplay").size(), 1u) << first.text;
  // Two runs that did nothing would also match, so the first must show real play.
  EXPECT_GT(first.Of("event").size(), 3u) << "the level was played";
  // The raw text is compared, so the order of lines and the way numbers are printed count as well.
  EXPECT_EQ(first.text, second.text);
}

}  // namespace
}  // namespace pawlish::scenario
