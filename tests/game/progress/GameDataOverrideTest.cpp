/*
 * Checks when a remote answer may override the local game data and what the record holds
 * afterwards. Two version strings decide first: the remote one needs the same major number and a
 * higher minor number than the record's own. An accepted document is merged over the record key by
 * key, while each refusal has its own outcome and leaves the fields tested here as they were.
 */
#include "game/progress/GameDataOverride.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progress/GameDataDocument.h"

namespace pawlish {
namespace {

TEST(GameDataOverrideTest, OnlyANewerMinorOfTheSameMajorApplies) {
  struct Case {
    const char* local;
    const char* remote;
    bool applies;
  };
  // Minors compare as numbers, so 1.10 is newer than 1.9. A third part is accepted but carries no
  // weight: 1.5.0 beats 1.4, and 1.2.9 still loses to 1.3. A missing part, a stray character or
  // space, or an oversized number means the answer does not apply.
  const Case cases[] = {
      {"1.4", "1.5", true},  {"1.4", "1.4", false},   {"1.4", "1.3", false}, {"1.4", "2.9", false},
      {"1.4", "0.9", false}, {"1.4", "1", false},     {"1.9", "1.10", true}, {"1.10", "1.9", false},
      {"1.4", "1.5.0", true}, {"1.4", "1.2.9", false}, {"1.2.9", "1.3", true}, {"1.4", "", false},
      {"1.4", "1.", false},  {"1.4", ".5", false},    {"1.4", "1.x", false}, {"1.4", "1.5b", false},
      {"1.4", " 1.5", false}, {"1.4", "1.99999999999", false}, {"1", "1.5", false}, {"", "1.5", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoteVersionApplies(c.local, c.remote), c.applies) << c.local << " <- " << c.remote;
}

TEST(GameDataOverrideTest, VersionPartsAreDecimalIntegers) {
  auto v = GameDataVersion::Parse("12.034.7");
  // The leading zero does not switch to octal: 034 is 34, not 28. In the same way 0x2 is refused
  // rather than read as hexadecimal.
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->major, 12);
  EXPECT_EQ(v->minor, 34);
  EXPECT_FALSE(GameDataVersion::Parse("1.0x2").has_value());
}

class GameDataOverrideApplyTest : public ::testing::Test {
 protected:
  GameData data;
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    data.version = "1.4";
    data.maxLives = 5;
    data.continueGemCost = 9;
  }
};

TEST_F(GameDataOverrideApplyTest, OutcomeOfEachRemoteAnswer) {
  struct Case {
    const char* localVersion;
    const char* remoteVersion;
    const char* document;
    RemoteOverrideOutcome outcome;
  };
  const Case cases[] = {
      {"1.4", "1.5", R"({"maxLives": 7})", RemoteOverrideOutcome::Applied},
      {"1.4", "1.4", R"({"maxLives": 7})", RemoteOverrideOutcome::NotNewer},
      {"1.4", "2.9", R"({"maxLives": 7})", RemoteOverrideOutcome::NotNewer},
      {"1.4", "1", R"({"maxLives": 7})", RemoteOverrideOutcome::BadRemoteVersion},
      {"one", "1.5", R"({"maxLives": 7})", RemoteOverrideOutcome::BadLocalVersion},
      {"1.4", "1.5", "", RemoteOverrideOutcome::EmptyDocument},
      {"1.4", "1.5", "maxLives=7", RemoteOverrideOutcome::BadDocument},
  };
  for (const Case& c : cases) {
    // A copy for each case, so the 7 lives of the applied document do not carry over into the
    // refusals after it.
    GameData d = data;
    d.version = c.localVersion;
    EXPECT_EQ(ApplyRemoteOverride(d, c.remoteVersion, c.document, "."), c.outcome) << c.remoteVersion << " " << c.document;
    EXPECT_EQ(d.maxLives, c.outcome == RemoteOverrideOutcome::Applied ? 7 : 5) << DescribeOutcome(c.outcome);
    EXPECT_EQ(d.continueGemCost, 9);
  }
}

TEST_F(GameDataOverrideApplyTest, DocumentCarryingAVersionMovesTheRecordsVersion) {
  ASSERT_EQ(ApplyRemoteOverride(data, "1.6", R"({"version": "1.6", "maxLives": 6})", "."), RemoteOverrideOutcome::Applied);
  EXPECT_EQ(data.version, "1.6");
  // The same answer again is no longer newer.
  EXPECT_EQ(ApplyRemoteOverride(data, "1.6", R"({"maxLives": 8})", "."), RemoteOverrideOutcome::NotNewer);
  EXPECT_EQ(data.maxLives, 6);
  // This document has no version key, so the record stays at 1.6 and the same 1.7 answer would
  // count as newer again.
  ASSERT_EQ(ApplyRemoteOverride(data, "1.7", R"({"maxLives": 8})", "."), RemoteOverrideOutcome::Applied);
  EXPECT_EQ(data.version, "1.6");  // the version key is what moves it, not the answer's label
}

}  // namespace
}  // namespace pawlish
