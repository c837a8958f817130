/*
 * Writes GameData records as JSON documents, reads documents back over records, and checks what
 * happens to partial, mistyped and broken input. Tests mostly copy the record that SetUp fills,
 * read a document over the copy, then compare single fields or the whole written document.
 * Pictures are checked against a temporary content folder, so the files must exist before a
 * document naming them is read. Refusals show up in the shared Log, which is cleared in SetUp and
 * again in loops over several cases, so that one case's lines cannot satisfy the next.
 */
#include "game/progress/GameDataDocument.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// A content folder of its own with a few pictures, and a record that refers to them.
class GameDataDocumentTest : public ::testing::Test {
 protected:
  fs::path content;
  GameData authored;

  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    content = fs::temp_directory_path() / ("pawlish-config-" + std::to_string(::getpid()) + "-" + info->name());
    // Removes what an aborted run with the same process id may have left, since a stray file could
    // make a missing picture look present.
    fs::remove_all(content);
    for (const char* picture : {"art/items/toy1_1.svg", "art/items/toy1_2.svg", "art/items/food_1.svg"}) Touch(picture);

    authored.version = "1.4";
    authored.maxLives = 5;
    authored.paymentCoefficients = {1.0f, 0.75f, 0.5f};
    authored.servicePrices = {{ServiceType::BATH, 10}, {ServiceType::GROOMING2, 16}};
    ToysUpgradesConfig toys;
    // The picture that the fallback test expects to see again whenever a document's picture is
    // refused.
    toys.item1Sprite = "art/items/toy1_1.svg";
    toys.revenue = 4;
    authored.toysUpgradesConfig = {toys};
    LevelData level;
    level.timeLimit = 90.0f;
    level.visitors.resize(2);
    // 20.5 has an exact float form, so the document's number can be compared with == below.
    level.visitors[1].appearTime = 20.5f;
    authored.mainLevelsSet.levelsOrder = {level};
  }
  // gtest runs this after a fatal assertion in the test body too, so the folder goes in that case
  // as well.
  void TearDown() override { fs::remove_all(content); }

  void Touch(const fs::path& relative) {
    // ofstream does not create folders, so the picture's parent folders have to be there first.
    fs::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << "<svg/>";
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read at once.
  void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(GameDataDocumentTest, DocumentKeysAreTheFieldNamesInOrder) {
  const char* expected[] = {
      "version", "mainLevelsSet", "loopedLevelsSet", "servicePrices", "paymentCoefficients", "oneGiftLevelStep",
      "gifts", "upgradeSpeedUpMinimalPrice", "upgradeSpeedUpUnitPrice", "upgradeSpeedUpUnitMinutes",
      "upgradeAdSpeedUpInstantTresholdMinutes", "bathDescription", "bathUpgradesConfig", "groomingTableDescription",
      "groomingTableUpgradesConfig", "groomingStyleDescription", "groomingStyleUpgradesConfig",
      "foodDispenserDescription", "foodDispenserUpgradesConfig", "petFoodDescription", "petFoodUpgradesConfig",
      "toysDescription", "toysUpgradesConfig", "dailyRewards", "rewardAdAvailableLevel", "rewardAdGems",
      "rewardAdHoursInterval", "hoursAutoIncome", "minutesAutoIncome", "goldAmountAutoIcome", "maxLives",
      "minutesToRegenerateOneLife", "gemsToRegenerateAllLives", "continueGemCost", "gemsAmountAddedByRewardedVideo",
      "iAPBundles", "starterPackAppearLevel", "starterPackAvailabilityDuration",
      "starterPackLastChanceAvailabilityDuration", "starterPackLoginShowPeriodicity", "winnerPackAppearLevel",
      "winnerPackConsequentAppearOffset", "boosterInfos", "powerUpInfos", "notificationTexts", "petsRevenue",
      "revenuePerLike", "revenuePerSmile", "revenuePerAdditionalLevelGoal", "speedUpCoefficient",
      "minimalServiceDuration", "playStoreLink", "tutorialServiceSpeedUpCoefficient"};
  const Json doc = WriteGameDataDocument(authored);
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  // Both names and order are compared, so adding, renaming or moving a field in the record means
  // changing this list as well.
  EXPECT_EQ(keys, std::vector<std::string>(std::begin(expected), std::end(expected)));

  const Json& toy = doc["toysUpgradesConfig"][0];
  std::vector<std::string> toyKeys;
  for (auto it = toy.begin(); it != toy.end(); ++it) toyKeys.push_back(it.key());
  EXPECT_EQ(toyKeys, (std::vector<std::string>{"sprite", "levelAvailable", "softCurrency", "hardCurrency", "time",
                                               "recommendOrder", "item1Sprite", "item2Sprite", "item3Sprite",
                                               "revenue"}));
  // The second price is the one for GROOMING2, whose enum value is 2.
  EXPECT_EQ(doc["servicePrices"][1]["serviceType"], 2);  // enums as integers
  EXPECT_EQ(doc["mainLevelsSet"]["levelsOrder"][0]["visitors"][1]["appearTime"], 20.5);
}

TEST_F(GameDataDocumentTest, DefaultsOfAFreshRecord) {
  const Json doc = WriteGameDataDocument(GameData{});
  // 0.2 has no exact float form, so its expected value is the float 0.2f, the same value the field
  // holds. 0.5 and 2.0 are exact and can be written as doubles.
  const std::pair<const char*, Json> defaults[] = {
      {"upgradeSpeedUpMinimalPrice", 2}, {"upgradeSpeedUpUnitPrice", 2}, {"upgradeSpeedUpUnitMinutes", 30},
      {"upgradeAdSpeedUpInstantTresholdMinutes", 5}, {"rewardAdAvailableLevel", 6}, {"rewardAdGems", 3},
      {"rewardAdHoursInterval", 4}, {"maxLives", 5}, {"minutesToRegenerateOneLife", 1},
      {"gemsToRegenerateAllLives", 10}, {"continueGemCost", 10}, {"gemsAmountAddedByRewardedVideo", 5},
      {"starterPackAppearLevel", 6}, {"starterPackAvailabilityDuration", 24},
      {"starterPackLastChanceAvailabilityDuration", 24}, {"starterPackLoginShowPeriodicity", 1},
      {"winnerPackAppearLevel", 14}, {"winnerPackConsequentAppearOffset", 4}, {"revenuePerLike", 2},
      {"revenuePerSmile", 4}, {"revenuePerAdditionalLevelGoal", 50}, {"speedUpCoefficient", 0.5},
      {"minimalServiceDuration", 2.0}, {"tutorialServiceSpeedUpCoefficient", 0.2f}, {"hoursAutoIncome", 0},
      {"version", ""}, {"servicePrices", Json::array()}};
  for (const auto& [key, value] : defaults) EXPECT_EQ(doc[key], value) << key;
  EXPECT_EQ(WriteRecord(BoosterInfo{}), (Json{{"boosterType", 0}, {"levelToUnlock", 0}, {"gemsPrice", 10}, {"purchaseCount", 3}}));
  EXPECT_EQ(WriteRecord(PowerUpInfo{})["gemsPrice"], 10);
  EXPECT_EQ(WriteRecord(AvailabilityTiming{})["level"], 1);
}

TEST_F(GameDataDocumentTest, ExportThenImportGivesTheSameRecord) {
  GameData copy;
  // The copy starts from the defaults, so whatever sets the authored record apart can only have
  // arrived through the document.
  ASSERT_TRUE(OverwriteGameData(copy, WriteGameDataDocument(authored), content));
  EXPECT_EQ(WriteGameDataDocument(copy), WriteGameDataDocument(authored));
  // No line means that nothing was refused. The pictures that SetUp leaves unset in the toys entry
  // must not be reported either.
  EXPECT_TRUE(Log::Lines().empty());
  // The tidy text reads back to the same document, floats included.
  GameData fromText;
  ASSERT_TRUE(OverwriteGameDataFromText(fromText, GameDataDocumentText(authored), content));
  EXPECT_EQ(GameDataDocumentText(fromText), GameDataDocumentText(authored));
}

TEST_F(GameDataDocumentTest, DocumentWithOnlyMaxLivesChangesOnlyThat) {
  GameData data = authored;
  ASSERT_TRUE(OverwriteGameDataFromText(data, R"({"maxLives": 7})", content));
  // The expected document is the authored one with a single key changed. Comparing whole documents
  // also catches a field that changed without being named in the text.
  Json expected = WriteGameDataDocument(authored);
  expected["maxLives"] = 7;
  EXPECT_EQ(WriteGameDataDocument(data), expected);
}

TEST_F(GameDataDocumentTest, PresentKeysReplaceWholeListsAbsentKeepUnknownIgnoredWrongTypesSkipped) {
  GameData data = authored;
  // The call succeeds although one key is unknown and another has the wrong type: such keys are
  // passed over one by one and do not reject the document.
  ASSERT_TRUE(OverwriteGameDataFromText(data, R"({
      "version": "1.5",
      "servicePrices": [{"serviceType": 0, "price": 30}],
      "mainLevelsSet": {"levelsOrder": [{"timeLimit": 150}, {"timeLimit": 160}]},
      "noSuchField": 1,
      "continueGemCost": "cheap"})",
                                        content));
  EXPECT_EQ(data.version, "1.5");
  ASSERT_EQ(data.servicePrices.size(), 1u);
  // The bath cost 10 before. The new list replaces the old one and has no bath entry, so the
  // lookup gives 0; entries are not merged by service.
  EXPECT_EQ(data.GetServicePrice(ServiceType::BATH), 0);
  EXPECT_EQ(data.GetServicePrice(ServiceType::GROOMING1), 30);
  ASSERT_EQ(data.MainLevelsCount(), 2);
  EXPECT_FLOAT_EQ(data.mainLevelsSet.levelsOrder[1].timeLimit, 160.0f);
  EXPECT_TRUE(data.mainLevelsSet.levelsOrder[0].visitors.empty());  // a replaced level starts fresh
  // The text "cheap" is not a number, so the field keeps its earlier value, here the default of
  // 10, and the log names the field.
  EXPECT_EQ(data.continueGemCost, 10);
  EXPECT_TRUE(Log::Contains("gameData.continueGemCost: expected integer"));
  EXPECT_EQ(data.paymentCoefficients, authored.paymentCoefficients);
}

TEST_F(GameDataDocumentTest, PictureThatIsNotAContentFileKeepsTheAuthoredOne) {
  struct Case {
    const char* picture;
    const char* result;
  };
  // Each row pairs the picture in the document with the one the record must hold afterwards. A
  // path with ".." is refused even when it leads back to an existing content file, as
  // art/../art/items/toy1_2.svg does.
  const Case cases[] = {
      {"art/items/toy1_2.svg", "art/items/toy1_2.svg"},  // exists: taken
      {"art/items/toy1_9.svg", "art/items/toy1_1.svg"},  // missing
      {"", "art/items/toy1_1.svg"},
      {"art/items", "art/items/toy1_1.svg"},             // a folder
      {"../outside.svg", "art/items/toy1_1.svg"},
      {"art/../art/items/toy1_2.svg", "art/items/toy1_1.svg"},
      {"/etc/hostname", "art/items/toy1_1.svg"},
  };
  // The file really exists next to the content folder, so "../outside.svg" is refused for its path
  // and not because the file is missing.
  std::ofstream(content.parent_path() / "outside.svg") << "<svg/>";
  for (const Case& c : cases) {
    Log::Clear();
    GameData data = authored;
    Json doc = WriteGameDataDocument(authored);
    doc["toysUpgradesConfig"][0]["item1Sprite"] = c.picture;
    doc["toysUpgradesConfig"][0]["revenue"] = 9;
    ASSERT_TRUE(OverwriteGameData(data, doc, content));
    EXPECT_EQ(data.toysUpgradesConfig[0].item1Sprite, c.result) << c.picture;
    EXPECT_EQ(data.toysUpgradesConfig[0].revenue, 9) << "the rest of the entry is still read";
    // A line is expected exactly when the result differs from what was asked for, so the accepted
    // picture must leave no line about this field.
    EXPECT_EQ(Log::Contains("toysUpgradesConfig[0].item1Sprite"), std::string(c.picture) != c.result) << c.picture;
  }
  // It lies outside the content folder, so TearDown would not remove it.
  fs::remove(content.parent_path() / "outside.svg");
}

// The fallback goes by position in the list. Entry 0 has an authored counterpart to take a picture
// from; entry 1 is new, so its missing picture becomes empty while its revenue of 6 is still read.
TEST_F(GameDataDocumentTest, MissingPictureOfANewLadderEntryIsLeftEmpty) {
  GameData data = authored;
  ASSERT_TRUE(OverwriteGameDataFromText(data, R"({"toysUpgradesConfig": [
      {"item1Sprite": "art/items/toy1_1.svg"}, {"item1Sprite": "art/items/gone.svg", "revenue": 6}]})",
                                        content));
  ASSERT_EQ(data.toysUpgradesConfig.size(), 2u);
  EXPECT_EQ(data.toysUpgradesConfig[1].item1Sprite, "");
  EXPECT_EQ(data.toysUpgradesConfig[1].revenue, 6);
  EXPECT_TRUE(Log::Contains("gameData.toysUpgradesConfig[1].item1Sprite: picture \"art/items/gone.svg\""));
}

TEST_F(GameDataDocumentTest, DocumentThatIsNotAnObjectChangesNothing) {
  // Empty text and a cut-off object do not parse; the array, the string and the number are valid
  // JSON but not objects. All five must be turned down before any field is touched.
  for (const char* text : {"", "{\"maxLives\": 7", "[1, 2]", "\"maxLives\"", "7"}) {
    Log::Clear();
    GameData data = authored;
    EXPECT_FALSE(OverwriteGameDataFromText(data, text, content)) << text;
    EXPECT_EQ(WriteGameDataDocument(data), WriteGameDataDocument(authored)) << text;
    EXPECT_TRUE(Log::Contains("nothing read")) << text;
  }
}

TEST_F(GameDataDocumentTest, AuthoredFileLoadsOverTheDefaultsAndBadFilesGiveNothing) {
  const fs::path file = content / "gamedata.json";
  // SetUp creates food_1.svg but not food_2.svg, so one of the two entries names a missing
  // picture.
  WriteFile(file, R"({"version": "1.0", "maxLives": 6,
                      "petFoodUpgradesConfig": [{"petFoodSprite": "art/items/food_1.svg"},
                                                {"petFoodSprite": "art/items/food_2.svg"}]})");
  auto loaded = LoadGameDataFile(file, content);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->maxLives, 6);
  // Absent from the file, so it has the default.
  EXPECT_EQ(loaded->continueGemCost, 10);
  // The authored pictures are what later documents fall back to, so a missing one is kept.
  EXPECT_EQ(loaded->petFoodUpgradesConfig[1].petFoodSprite, "art/items/food_2.svg");
  EXPECT_TRUE(Log::Contains("petFoodUpgradesConfig[1].petFoodSprite: picture \"art/items/food_2.svg\" is not a file"));
  // The check is reported per entry: the picture that exists causes no line.
  EXPECT_FALSE(Log::Contains("petFoodUpgradesConfig[0]"));

  struct Case {
    const char* text;  // null: no file
    const char* error;
  };
  for (const Case& c : {Case{nullptr, "cannot read"}, Case{"{\"maxLives\": ", "not valid JSON"},
                        Case{"[]", "not a JSON object"}}) {
    Log::Clear();
    // Removing the file first makes the null case a truly missing file, and no text from the case
    // before is left behind.
    fs::remove(file);
    if (c.text) WriteFile(file, c.text);
    EXPECT_FALSE(LoadGameDataFile(file, content).has_value()) << c.error;
    // One failure gives one line. Fatal, because entry 0 is read next.
    ASSERT_EQ(Log::Lines().size(), 1u) << c.error;
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains(c.error)) << c.error;
  }
}

TEST_F(GameDataDocumentTest, TidyTextKeepsPlainListsOnOneLineAndFloatsShort) {
  const std::string text = GameDataDocumentText(authored);
  // The line breaks on both sides are part of the search, so the whole list must stand on one
  // line, indented by two spaces.
  EXPECT_NE(text.find("\n  \"paymentCoefficients\": [1.0, 0.75, 0.5],\n"), std::string::npos);
  // This is the last field, so the closing brace follows without a comma. The float prints as 0.2
  // and not with the long tail it has as a double.
  EXPECT_NE(text.find("\"tutorialServiceSpeedUpCoefficient\": 0.2\n}\n"), std::string::npos);
  // SetUp sets no patience for its visitors, so these are the default durations.
  EXPECT_NE(text.find("\"patienceDurations\": [12.0, 6.0, 4.0],"), std::string::npos);
  EXPECT_NE(text.find("\"gifts\": [],"), std::string::npos);
  EXPECT_NE(text.find("\"maxLives\": 5,"), std::string::npos);
  EXPECT_TRUE(ParseJson(text).has_value());
}

}  // namespace
}  // namespace pawlish
