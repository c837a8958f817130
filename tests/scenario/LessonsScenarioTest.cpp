// A new player, through the driver only: every lesson of the first ten levels is followed by
// doing what its step waits for, the levels are won, and the save record keeps the lessons done,
// so a second run of the same save teaches nothing again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/DriverProcess.h"

namespace pawlish::scenario {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Two screen rectangles (x, y, width, height) share some area.
bool Overlap(const Json& a, const Json& b) {
  auto v = [](const Json& r, int i) { return r[i].get<double>(); };
  return v(a, 0) < v(b, 0) + v(b, 2) && v(b, 0) < v(a, 0) + v(a, 2) && v(a, 1) < v(b, 1) + v(b, 3) && v(b, 1) < v(a, 1) + v(a, 3);
}

class Player {
 public:
  explicit Player(const fs::path& dir) : driver_(dir) {}

  void Send(const Json& command) { driver_.Send(command); }
  void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
  Json Ui() {
    Send({{"cmd", "ui"}});
    auto line = driver_.Await("ui");
    if (!line) throw std::runtime_error("the driver gave no ui line");
    return (*line)["ui"];
  }
  Json State() {
    Send({{"cmd", "state"}});
    auto line = driver_.Await("state");
    if (!line) throw std::runtime_error("the driver gave no state line");
    return (*line)["state"];
  }
  std::string Autoplay() {
    Send({{"cmd", "autoplay"}, {"maxSeconds", 600}});
    auto line = driver_.Await("autoplay");
    return line ? (*line)["autoplay"]["result"].get<std::string>() : "no answer";
  }
  void Press(const std::string& target) { Send({{"cmd", "press"}, {"target", target}}); }

  // Does what the shown step waits for, as a player reading the panel would.
  // In a level every other tap-to-continue is a finger on the bath: the blocker takes it, and it
  // still counts as a tap on the screen.
  void Follow(const std::string& end, bool inLevel) {
    taught.insert(end);
    auto tap = [this](const std::string& station) { Send({{"cmd", "tap"}, {"station", station}}); };
    if (end == "ScreenClicked") {
      if (inLevel && ++screenTaps_ % 2 == 0) return tap("BATH1");
      return Send({{"cmd", "tapScreen"}});
    }
    if (end == "AnimalPickedUp_1") return tap("SPAWNER1");
    if (end == "AnimalPickedUp_2") return tap("SPAWNER2");
    if (end == "AnimalPickedUp_3") return tap("SPAWNER3");
    if (end == "StartBath_1") return tap("BATH1");
    if (end == "StartGrooming_1") return tap("GROOMING1");
    if (end == "GetItem_1") return tap("ITEM_1");
    if (end == "GetPetFood") return tap("FOOD");
    if (end == "GetAnimalAfterBath_1" || end == "GetAnimalAfterGrooming_1") {
      const std::string station = end == "GetAnimalAfterBath_1" ? "BATH1" : "GROOMING1";
      for (int i = 0; i < 200 && State()["stations"][station]["busy"].get<bool>(); ++i) Advance(0.25);
      return tap(station);
    }
    if (end == "OrderComplete" || end == "CoinsCollected") {
      const Json counters = State()["counters"];
      for (size_t i = 0; i < counters.size(); ++i) {
        const bool wanted = end == "OrderComplete" ? !counters[i]["visitor"].is_null() : counters[i]["coins"].get<int>() > 0;
        if (wanted) return Send({{"cmd", end == "OrderComplete" ? "tapVisitor" : "touchCoins"}, {"counter", i}});
      }
      return;  // not there yet: the next look tries again
    }
    if (end == "StartButtonClicked") return Press("MainScreen.Play");
    if (end == "UpgradeButtonClicked") return Press("MainScreen.OpenUpgrades");
    if (end == "OpenUpgradesScreen") return Press("MainScreen.OpenUpgrades");
    if (end == "GroomingTableUpgrade")
      return Send({{"cmd", "press"}, {"target", "UpgradesView.BuyUpgrade"}, {"upgrade", "GroomingTable"}});
    if (end == "DeliveryReceived") return Press("DeliveryPopup.Receive");
    if (end == "DeliveryScreenClose") return Press("DeliveryPopup.Ok");
    if (end == "BoosterChosen_1" || end == "BoosterChosen_2" || end == "BoosterChosen_3") {
      const char* booster = end == "BoosterChosen_1" ? "CHARGE_UP" : end == "BoosterChosen_2" ? "SPEED_UP_SERVICES" : "DOUBLE_UP_EARNINGS";
      return Send({{"cmd", "press"}, {"target", "InitLevelPopup.BoosterSwitch"}, {"booster", booster}});
    }
    if (end == "PlayButtonClicked") return Press("InitLevelPopup.StartLevel");
    if (end == "MapButtonClicked") return Press("MainScreen.OpenLocations");
    if (end == "AutoIncomeCollected") return Press("LocationCardView.Collect");
    if (end == "PowerUpUsed") return Send({{"cmd", "powerup"}});
    if (end == "DiscardItem") {
      const Json hands = State()["hands"];
      for (size_t i = 0; i < hands.size(); ++i)
        if (!hands[i].is_null()) return Send({{"cmd", "discard"}, {"hand", i}});
      return;
    }
    ADD_FAILURE() << "no way to follow a step that waits for " << end;
  }

  // Presses on through the screens between levels; false when nothing was left to press.
  bool WalkScreens(const Json& ui) {
    const std::string top = ui["top"].is_null() ? "" : ui["top"].get<std::string>();
    // A finger waits for a popup to have come in (its lessons start once it is open).
    const bool settled = top == lastTop_;
    lastTop_ = top;
    if (!settled) return true;
    if (top == "WinPopup") Press("WinPopup.OnClose");
    else if (top == "DailyRewardPopup") Press("DailyRewardPopup.Collect");
    else if (top == "GiftScreen") Press(ui["gift"]["opened"].get<bool>() ? "GiftScreen.CloseScreen" : "GiftScreen.OnCollectClick");
    else if (top == "InitLevelPopup") Press("InitLevelPopup.StartLevel");
    else if (top == "GoalsPopup") Press("GoalsPopup.Hide");
    else if (top == "UpgradesPopup") Press("UpgradesPopup.OnCloseClick");
    else if (top == "DeliveryPopup") Press("DeliveryPopup.Ok");
    else if (top == "LocationsPopup") Press("LocationsPopup.OnCloseClick");
    else if (top == "StarterPackPopup") Press("StarterPackPopup.Decline");
    else if (top == "DeclineStarterPackConfirmPopup") Press("DeclineStarterPackConfirmPopup.Yes");
    else if (top.empty() && ui["mainScreen"].get<bool>()) Press("MainScreen.Play");
    else return false;
    return true;
  }

  std::set<std::string> taught;
  std::set<std::string> blocksSeen;

 private:
  DriverProcess driver_;
  int screenTaps_ = 0;
  std::string lastTop_;
};

// The campaign's first ten levels and the lessons they teach, in the order they are done.
const std::vector<std::string> LESSONS{"FirstGuest", "ToysAndBin", "GroomingTable", "FirstUpgrade",
                                       "FoodAndCandy", "Boosters", "GiftBar", "Map"};
#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers ten levels take too long: the walk ends after level 5, whose start popup
// has taught the boosters.
constexpr int LEVELS = 5;
const std::vector<std::string> TAUGHT(LESSONS.begin(), LESSONS.begin() + 6);
#else
constexpr int LEVELS = 10;
const std::vector<std::string>& TAUGHT = LESSONS;
#endif

std::string SavedRecord(const fs::path& dir) {
  std::ifstream in(dir / "prefs.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json prefs = Json::parse(text.str(), nullptr, false);
  return prefs.is_object() && prefs.contains("playerData") ? prefs["playerData"].get<std::string>() : "";
}

TEST(LessonsScenario, ANewPlayerFollowsEveryLessonOfTheFirstLevelsAndIsNotTaughtTwice) {
  const fs::path dir = fs::temp_directory_path() / ("pawlish-lessons-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Json completed;
  {
    Player player(dir);
    player.Send({{"cmd", "reset"}, {"tutorial", true}, {"prefs", {{"TCandPrivacy", "accepted"}}}});
    player.Send({{"cmd", "boot"}});
    player.Advance(3);
    player.Press("LoadingScreen.Play");
    int won = 0;
    for (int look = 0; look < 20000 && won < LEVELS; ++look) {
      player.Advance(0.25);
      const Json ui = player.Ui();
      const Json& lesson = ui["tutorial"];
      if (std::getenv("LESSON_TRACE")) fprintf(stderr, "%s\n", ui.dump().c_str());
      if (!lesson["block"].is_null()) {
        player.blocksSeen.insert(lesson["block"].get<std::string>());
        if (lesson["showing"].get<bool>()) {
          // A shown step spotlights something on the screen, or speaks without one.
          for (const Json& spot : lesson["spotlights"]) EXPECT_GT(spot["rect"][2].get<double>(), 0.0) << spot.dump();
          // The narrator never covers what the step shows.
          if (const Json& bubble = lesson["bubble"]; !bubble.is_null()) {
            for (const Json& spot : lesson["spotlights"]) EXPECT_FALSE(Overlap(bubble, spot["rect"])) << lesson.dump();
          }
          // The hand's fingertip rests on the main spotlight's target.
          if (const Json& tip = lesson["hand"]; !tip.is_null()) {
            const Json& rect = lesson["spotlights"].at(0)["rect"];
            const double x = tip[0].get<double>(), y = tip[1].get<double>();
            EXPECT_TRUE(x > rect[0].get<double>() && x < rect[0].get<double>() + rect[2].get<double>() &&
                        y > rect[1].get<double>() && y < rect[1].get<double>() + rect[3].get<double>())
                << lesson.dump();
          }
          player.Follow(lesson["endAction"].get<std::string>(), ui["hud"].get<bool>());
        }
        continue;  // waiting for its start event: the game goes on
      }
      const Json state = player.State();
      if (state["playing"].get<bool>()) {
        const std::string result = player.Autoplay();
        ASSERT_EQ(result, "won") << "level " << state["player"]["currentLevelIndex"];
        ++won;
        continue;
      }
      player.WalkScreens(ui);
    }
    ASSERT_EQ(won, LEVELS);
    player.Advance(3);
    completed = player.Ui()["tutorial"]["completed"];
    for (const std::string& block : TAUGHT) EXPECT_TRUE(player.blocksSeen.count(block)) << block;
    std::vector<std::string> ends{"ScreenClicked", "AnimalPickedUp_2", "AnimalPickedUp_3", "StartBath_1", "GetAnimalAfterBath_1",
                                  "OrderComplete", "CoinsCollected", "GetItem_1", "DiscardItem", "StartGrooming_1",
                                  "GetAnimalAfterGrooming_1", "GetPetFood", "GroomingTableUpgrade",
                                  "DeliveryReceived", "DeliveryScreenClose", "PlayButtonClicked"};
    if (LEVELS == 10) ends.insert(ends.end(), {"MapButtonClicked", "AutoIncomeCollected"});
    for (const std::string& end : ends) EXPECT_TRUE(player.taught.count(end)) << end;
  }
  EXPECT_EQ(completed, Json(TAUGHT));
  const std::string record = SavedRecord(dir);
  ASSERT_NE(record.find("\"completedTutorialBlocks\":" + Json(TAUGHT).dump()), std::string::npos) << record;

  // The same save again: the first levels and the main screen teach nothing.
  Player again(dir);
  again.Send({{"cmd", "reset"}, {"tutorial", true}, {"prefs", {{"TCandPrivacy", "accepted"}, {"playerData", record}}}});
  for (int index = 0; index < LEVELS; ++index) {
    again.Send({{"cmd", "level"}, {"index", index}});
    again.Advance(1.5);
    const Json lesson = again.Ui()["tutorial"];
    EXPECT_TRUE(lesson["block"].is_null()) << "level " << index << ": " << lesson.dump();
    EXPECT_FALSE(lesson["showing"].get<bool>());
    again.Send({{"cmd", "quit"}});
  }
  // The main screen before the levels whose lessons it taught, and their start popup.
  for (int index : {3, 4, 5, 9}) {
    if (index >= LEVELS) continue;
    Json before = Json::parse(record);
    before["currentLevelIndex"] = index;
    again.Send({{"cmd", "reset"}, {"tutorial", true}, {"prefs", {{"TCandPrivacy", "accepted"}, {"playerData", before.dump()}}}});
    again.Send({{"cmd", "boot"}});
    again.Advance(3);
    again.Press("LoadingScreen.Play");
    for (int look = 0; look < 12; ++look) {
      again.Advance(0.5);
      const Json ui = again.Ui();
      EXPECT_TRUE(ui["tutorial"]["block"].is_null()) << "level index " << index << ": " << ui["tutorial"].dump();
      if (!ui["top"].is_null() && ui["top"] == "InitLevelPopup") break;
      again.WalkScreens(ui);
    }
  }
  fs::remove_all(dir);
}


// The first present: its box waits, squeezed, while the gift bar's lesson talks about it, and
// the gift screen opens once the lesson's tap has ended it.
TEST(LessonsScenario, TheFirstPresentOpensWhenTheGiftBarLessonIsOver) {
  const fs::path dir = fs::temp_directory_path() / ("pawlish-gift-lesson-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    Player player(dir);
    Json done = Json::array();
    for (const std::string& block : LESSONS)
      if (block != "GiftBar" && block != "Map") done.push_back(block);
    const Json record{{"currentLevelIndex", 5}, {"completedTutorialBlocks", done}};
    player.Send({{"cmd", "reset"}, {"tutorial", true}, {"prefs", {{"TCandPrivacy", "accepted"}, {"playerData", record.dump()}}}});
    player.Send({{"cmd", "boot"}});
    player.Advance(3);
    player.Press("LoadingScreen.Play");
    player.Advance(4);  // the bar has long filled up
    Json ui = player.Ui();
    EXPECT_EQ(ui["tutorial"]["block"], "GiftBar");
    EXPECT_TRUE(ui["tutorial"]["showing"].get<bool>());
    EXPECT_TRUE(ui["top"].is_null()) << "the present opened under its lesson: " << ui["stack"].dump();
    player.Send({{"cmd", "tapScreen"}});
    player.Advance(2);
    ui = player.Ui();
    EXPECT_TRUE(ui["tutorial"]["block"].is_null());
    EXPECT_EQ(ui["top"], "GiftScreen");
    EXPECT_EQ(ui["tutorial"]["completed"].back(), "GiftBar");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pawlish::scenario
