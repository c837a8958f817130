// Visitor kinds from content/visitors.json, and what a broken document falls back to.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReceptionFixture.h"

namespace pawlish {
namespace {

class VisitorTemplatesTest : public ReceptionFixture {};

TEST_F(VisitorTemplatesTest, TheShippedFileGivesEveryKindItsPictureAndVoiceWithoutErrors) {
  // Drops what was logged earlier, so the check below sees only what this load reports.
  Log::Clear();
  const auto records = VisitorTemplates::Load();
  EXPECT_FALSE(Log::Contains("visitors.json")) << "no complaints about the shipped file";
  ASSERT_EQ(records.size(), AllValues<VisitorType>().size());
  for (const auto& record : records) {
    EXPECT_TRUE(std::filesystem::exists(game.ContentPath(record.picture))) << record.picture;
    EXPECT_GT(record.movementSpeed, 0.0f);
  }
  // Records are looked up by position: index 0 is the first kind and index 1 is Lizy.
  EXPECT_EQ(records[1].visitorType, VisitorType::Lizy);
  EXPECT_EQ(records[1].happySound, SoundKey::GuestHappyFemale);
  EXPECT_EQ(records[0].angrySound, SoundKey::GuestAngryMale);
}

// Each broken document must log its own message and still yield a full set of records. A bad list,
// an unknown kind, a value out of range and a wrong type are all covered.
TEST_F(VisitorTemplatesTest, BrokenEntriesAreLoggedAndTheBuiltInRecordsStandIn) {
  struct Case {
    const char* document;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"visitors": 3})", "no \"visitors\" list"},
      {R"({"visitors": [{"visitorType": "Bob"}]})", "visitors.json: visitors[0].visitorType: not a known value: \"Bob\""},
      {R"({"visitors": [{"visitorType": "Lizy", "movementSpeed": -1}]})", "visitors[0].movementSpeed: must be above 0"},
      {R"({"visitors": [{"visitorType": "Lizy", "movementSpeed": "fast"}]})",
       "visitors[0].movementSpeed: expected number, got string; the built-in record stands in"},
      {R"({"visitors": [{"visitorType": "Barry"}, {"visitorType": "Lizy", "angrySound": "Shout"}]})",
       "visitors.json: visitors[1].angrySound: not a known value: \"Shout\""},
      {R"({"visitors": [7]})", "visitors.json: visitors[0]: expected object, got number"},
  };
  const auto defaults = VisitorTemplates::Defaults();
  for (const Case& c : cases) {
    Log::Clear();
    const auto records = VisitorTemplates::Parse(*ParseJson(c.document));
    EXPECT_TRUE(Log::Contains(c.logged)) << c.document;
    ASSERT_EQ(records.size(), defaults.size()) << c.document;
    // Record 1 is Lizy, the kind whose own fields are broken in several cases. A rejected speed of
    // -1, for example, must leave the default speed there and not the -1.
    EXPECT_FLOAT_EQ(records[1].movementSpeed, defaults[1].movementSpeed) << c.document;
    EXPECT_EQ(records[1].angrySound, defaults[1].angrySound) << c.document;
  }
}

TEST_F(VisitorTemplatesTest, AKindWithoutATemplateIsLoggedOnceAndHoldsItsPlaceInTheQueue) {
  // With no templates left, the visitor's kind cannot be matched when its time comes.
  Manager().spawnData.visitors.clear();
  PlayVisitors({Visitor(0.0f)});
  Seconds(2.0f);
  EXPECT_EQ(reception->visitorsSpawned, 0);
  EXPECT_EQ(reception->timedVisitors.size(), 1u);
  // Many frames pass in the two seconds while the visitor is still due, yet the message must not
  // repeat with each one.
  EXPECT_EQ(LogCount("ReceptionController: no template for visitor type Barry; the visitor cannot come"), 1);
}

TEST_F(VisitorTemplatesTest, AShortPatienceListIsFilledWithTheDefaultDurations) {
  VisitorEntity visitor = Visitor(0.0f);
  *visitor.patienceDurations = {5.0f};
  PlayVisitors({visitor}, 1);
  VisitorController& v = Arrived(*counterA);
  // Only the first level was given, so 5 is kept and the defaults 6 and 4 fill the other two.
  EXPECT_EQ(v.patienceDurations, (std::vector<float>{5.0f, 6.0f, 4.0f}));
  EXPECT_TRUE(Log::Contains("1 patience durations; the missing levels take the default durations"));
  // The three levels add up to 15 seconds; the half second on top makes sure the last one has run
  // out.
  Seconds(5.0f + 6.0f + 4.0f + 0.5f);
  EXPECT_TRUE(v.Leaving()) << "lost after its three levels, no crash past the list";
}

}  // namespace
}  // namespace pawlish
