/*
 * Checks which level is played for an index, how visitor lists are sorted, copied and given
 * patience values, and how a level survives being written to JSON and read back. Small builders
 * make levels and visitors, and each test calls one operation on them and compares the result.
 * Visitor entries hold their lists through pointers that copies can share, so several tests ask
 * whether two entries see the same list as well as what it holds. Expected warnings and their
 * absence are read from the log, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "game/core/LevelsSetData.h"

namespace pawlish {
namespace {

// The goal's target doubles as the level's identity, so a test can tell which level came back.
// NumberedSet(5, 100) gives targets 100 to 104, which cannot be mistaken for the main set's 0 to
// 19.
LevelsSetData NumberedSet(int count, int firstTarget) {
  LevelsSetData set;
  for (int i = 0; i < count; ++i) {
    LevelData level;
    level.mainGoal.targetValue = firstTarget + i;  // identifies the level
    set.levelsOrder.push_back(level);
  }
  return set;
}

VisitorEntity VisitorAt(float time, VisitorType type) {
  VisitorEntity v;
  v.appearTime = time;
  v.visitorType = type;
  return v;
}

class LevelContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // The log is reached through static calls and outlives a fixture object. Without this, lines
    // from an earlier test would break the checks for an empty log.
    Log::Clear();
  }
};

TEST_F(LevelContentTest, SelectLevelPlaysMainSetOnceThenLoopsTheLoopedSet) {
  const auto main = NumberedSet(20, 0);       // targets 0..19
  const auto looped = NumberedSet(5, 100);    // targets 100..104
  struct Case {
    int index;
    int target;
  };
  // Past the 20 main levels the index wraps over the looped set. Index 27 is 7 past the end, and 7
  // % 5 = 2 gives target 102; index 5023 is 5003 past it, and 5003 % 5 = 3 gives 103.
  for (const Case& c : {Case{0, 0}, Case{19, 19}, Case{20, 100}, Case{24, 104}, Case{25, 100}, Case{27, 102},
                        Case{20 + 5 * 1000 + 3, 103}}) {
    EXPECT_EQ(SelectLevel(main, looped, c.index).mainGoal.targetValue, c.target) << "index " << c.index;
  }
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LevelContentTest, SelectLevelFallsBackWhenContentCannotServeTheIndex) {
  const auto main = NumberedSet(20, 0);
  const LevelsSetData empty;

  // Index 19 is still inside the main set, so the empty looped list is not needed and nothing is
  // logged. Index 23 is the first case here that needs it, and gets the last main level plus a
  // warning.
  EXPECT_EQ(SelectLevel(main, empty, 19).mainGoal.targetValue, 19);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_EQ(SelectLevel(main, empty, 23).mainGoal.targetValue, 19);
  EXPECT_TRUE(Log::Contains("looped level list is empty; playing the last main level"));

  // Looped levels alone still work, from index 0.
  EXPECT_EQ(SelectLevel(empty, NumberedSet(3, 100), 4).mainGoal.targetValue, 101);

  Log::Clear();
  // With no level in either list the caller still gets a level to play, recognised here by its
  // time limit of 120.
  const LevelData& fallback = SelectLevel(empty, empty, 0);
  EXPECT_FLOAT_EQ(fallback.timeLimit, 120.0f);
  EXPECT_TRUE(Log::Contains("both level lists are empty"));

  Log::Clear();
  // A negative index gives the first main level and logs an error. The clear just before makes
  // entry 0 of the log the line from this call.
  EXPECT_EQ(SelectLevel(main, empty, -3).mainGoal.targetValue, 0);
  EXPECT_EQ(Log::Lines().at(0).level, LogLevel::Error);
}

TEST_F(LevelContentTest, SortVisitorsByTimeIsStableInBothLists) {
  LevelData level;
  // Two visitors share time 5, with Lizy authored before Nolan. An unstable sort could swap them,
  // and then the order of simultaneous arrivals would no longer be the authored one.
  level.visitors = {VisitorAt(5, VisitorType::Lizy), VisitorAt(0, VisitorType::Barry), VisitorAt(5, VisitorType::Nolan)};
  level.secondChanceVisitors = {VisitorAt(3, VisitorType::Stacy), VisitorAt(1, VisitorType::Lizy),
                                VisitorAt(3, VisitorType::Barry)};
  level.SortVisitorsByTime();

  // Time alone could not show whether a tie kept its order, so the type is paired with it.
  auto order = [](const std::vector<VisitorEntity>& list) {
    std::vector<std::pair<float, VisitorType>> out;
    for (const auto& v : list) out.emplace_back(v.appearTime, v.visitorType);
    return out;
  };
  using P = std::pair<float, VisitorType>;
  EXPECT_EQ(order(level.visitors), (std::vector<P>{{0, VisitorType::Barry}, {5, VisitorType::Lizy}, {5, VisitorType::Nolan}}));
  EXPECT_EQ(order(level.secondChanceVisitors),
            (std::vector<P>{{1, VisitorType::Lizy}, {3, VisitorType::Stacy}, {3, VisitorType::Barry}}));
}

TEST_F(LevelContentTest, CloneSharesListsButNotScalars) {
  VisitorEntity authored;
  authored.services->push_back(ServiceType::BATH);
  authored.infinitePatience = true;

  VisitorEntity copy = authored.Clone();
  copy.infinitePatience = false;
  copy.appearTime = 9;
  EXPECT_TRUE(authored.infinitePatience);
  EXPECT_FLOAT_EQ(authored.appearTime, 0);

  // These compare the pointers, not the contents: the clone refers to the very same lists.
  // Appending through the clone therefore changes the authored entry too, as the size check below
  // shows.
  EXPECT_EQ(copy.services, authored.services);
  EXPECT_EQ(copy.items, authored.items);
  EXPECT_EQ(copy.patienceDurations, authored.patienceDurations);
  copy.items->push_back(ItemType::FOOD);
  EXPECT_EQ(authored.items->size(), 1u);
}

TEST_F(LevelContentTest, DefaultPatienceGivesEveryEntryItsOwnList) {
  LevelData level;
  VisitorEntity shared;
  *shared.patienceDurations = {1, 1, 1};
  // The clones start out on one patience list. The defaults must go into a new list for each
  // entry; writing into the existing one would change all the sharers, including the source entry.
  level.visitors = {shared, shared.Clone()};
  level.secondChanceVisitors = {shared.Clone()};

  level.SetMainVisitorsDefaultPatience();
  (*level.visitors[0].patienceDurations)[0] = 30;

  EXPECT_EQ(*level.visitors[1].patienceDurations, (std::vector<float>{12, 6, 4}));
  EXPECT_NE(level.visitors[0].patienceDurations, level.visitors[1].patienceDurations);
  EXPECT_EQ(*level.secondChanceVisitors[0].patienceDurations, (std::vector<float>{1, 1, 1}));  // not its list

  // The two visitor lists are filled by separate calls, so a level that uses second-chance
  // visitors needs both.
  level.SetAdditionalVisitorsDefaultPatience();
  EXPECT_EQ(*level.secondChanceVisitors[0].patienceDurations, (std::vector<float>{12, 6, 4}));
  EXPECT_EQ(*shared.patienceDurations, (std::vector<float>{1, 1, 1}));  // the source entry kept its list
}

TEST_F(LevelContentTest, LevelDataRoundTripsThroughJsonInAuthoredOrder) {
  LevelData level;
  level.mainGoal = {LevelEventType::EARN_COINS, 250};
  level.additionalGoals = {{LevelEventType::LOSE_CLIENT, 2}};
  level.timeLimit = 150.5f;
  level.sectionsOccupiedFromStart = 2;
  VisitorEntity v = VisitorAt(7.5f, VisitorType::Stacy);
  v.animal = AnimalType::DOG2;
  *v.services = {ServiceType::BATH, ServiceType::GROOMING2};
  *v.items = {ItemType::FOOD, ItemType::FOOD};
  v.startWithRedPatience = true;
  level.visitors = {v};
  level.secondChanceVisitors = {VisitorAt(1, VisitorType::Nolan)};
  level.spawner2Interaction = true;
  level.spawner3View = false;

  Json j = WriteRecord(level);
  std::vector<std::string> keys;
  // Collected by iteration so that the order of the keys is compared as well as their presence.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"mainGoal", "additionalGoals", "timeLimit", "sectionsOccupiedFromStart",
                                            "visitors", "secondChanceTime", "secondChanceVisitors",
                                            "spawner1Interaction", "spawner1View", "spawner2Interaction",
                                            "spawner2View", "spawner3Interaction", "spawner3View"}));
  // Enumerators are written as numbers, the repeated FOOD stays as two entries, and patience
  // carries its default 12, 6, 4 because the test never set it.
  EXPECT_EQ(j["visitors"][0].dump(),
            R"({"visitorType":3,"appearTime":7.5,"animal":3,"services":[1,2],"items":[3,3],)"
            R"("patienceDurations":[12.0,6.0,4.0],"infinitePatience":false,"waitUntilReceptionIsEmpty":false,)"
            R"("startWithRedPatience":true})");

  LevelData read;
  // The record passes through text instead of handing over j directly, so number formatting and
  // parsing are part of the round trip.
  OverwriteRecord(read, *ParseJson(j.dump()), "level");
  EXPECT_EQ(WriteRecord(read), j);
  EXPECT_EQ(read.mainGoal.eventType, LevelEventType::EARN_COINS);
  EXPECT_EQ(*read.visitors[0].services, (std::vector<ServiceType>{ServiceType::BATH, ServiceType::GROOMING2}));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LevelContentTest, ReadingAListReplacesItInsteadOfWritingThroughSharedCopies) {
  VisitorEntity authored;
  *authored.items = {ItemType::ITEM_1};
  VisitorEntity copy = authored.Clone();

  // The clone shares its items list with the authored entry at this point. Reading has to give the
  // clone a new list, or loading one visitor would rewrite the other.
  OverwriteRecord(copy, *ParseJson(R"({"items":[2,3],"patienceDurations":null})"), "visitor");
  EXPECT_EQ(*copy.items, (std::vector<ItemType>{ItemType::ITEM_3, ItemType::FOOD}));
  EXPECT_EQ(*authored.items, (std::vector<ItemType>{ItemType::ITEM_1}));
  // A null list is a wrong type: warned and kept, never a null list for play to trip over.
  ASSERT_NE(copy.patienceDurations, nullptr);
  // The three default durations survive the null. The warning names the field by the path given to
  // the call, "visitor", plus the key.
  EXPECT_EQ(copy.patienceDurations->size(), 3u);
  EXPECT_TRUE(Log::Contains("visitor.patienceDurations"));
}

}  // namespace
}  // namespace pawlish
