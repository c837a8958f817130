// A new player's first six levels through the screens only: the recommended upgrades are bought
// on the upgrades screen, the clock is moved past their delivery, the delivery popup hands them
// over, and the next level's salon has the new stations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/DriverProcess.h"

namespace pawlish::scenario {
namespace {

using Json = nlohmann::ordered_json;

// Talks to one driver process step by step: a command is sent, then an answer is awaited, so the
// test can decide its next move from what the screens show. The game's state lives in that process
// and carries over from call to call. ClearPopups fills bought and delivered through
// BuyRecommended and Receive.
class Player {
 public:
  Json Ui() {
    driver_.Send({{"cmd", "ui"}});
    return Awaited("ui");
  }
  Json State() {
    driver_.Send({{"cmd", "state"}});
    return Awaited("state");
  }
  // Frames, then what the screens show.
  Json Advance(double seconds) {
    driver_.Send({{"cmd", "advance"}, {"seconds", seconds}});
    return Ui();
  }
  // Sends the press, runs one second of frames so the screens can react, and returns the ui as it
  // is then. The upgrade field is sent only when a name is given.
  Json Press(const std::string& target, const std::string& upgrade = "") {
    Json command{{"cmd", "press"}, {"target", target}};
    if (!upgrade.empty()) command["upgrade"] = upgrade;
    driver_.Send(command);
    return Advance(1);
  }
  Json Autoplay() {
    driver_.Send({{"cmd", "autoplay"}, {"maxSeconds", 600}});
    return Awaited("autoplay");
  }
  // Returns without waiting for an answer; the effect shows in a later Ui, State or Advance.
  void Send(const Json& command) { driver_.Send(command); }

  // Answers whatever comes up on the main screen, buying each recommended upgrade it can.
  Json ClearPopups() {
    std::string seen;
    // The bound turns a popup that stays or keeps coming back into a failure listing the names in
    // seen, instead of an endless loop.
    for (int step = 0; step < 40; ++step) {
      // Asked afresh on each step, because answering one popup may bring up the next.
      const Json ui = Ui();
      if (ui["top"].is_null()) return ui;
      const std::string top = ui["top"];
      seen += " " + top;
      if (top == "DailyRewardPopup") Press("DailyRewardPopup.Collect");
      else if (top == "UpgradesPopup") BuyRecommended(ui);
      else if (top == "DeliveryPopup") Receive();
      else if (top == "StarterPackPopup") Press("StarterPackPopup.Decline");
      else if (top == "DeclineStarterPackConfirmPopup") Press("DeclineStarterPackConfirmPopup.Yes");
      else if (top == "WinnerPackPopup") Press("WinnerPackPopup.Decline");
      else if (top == "DeclineWinnerPackConfirmPopup") Press("DeclineWinnerPackConfirmPopup.Yes");
      else if (top == "GiftScreen") Press(ui["gift"]["opened"] == true ? "GiftScreen.CloseScreen" : "GiftScreen.OnCollectClick");
      else if (top == "WinPopup") {
        // Its button comes once the payout has flown.
        Send({{"cmd", "press"}, {"target", "WinPopup.OnClose"}});
        Advance(3);
      } else {
        ADD_FAILURE() << "unexpected popup " << top;
        return ui;
      }
    }
    ADD_FAILURE() << "popups kept coming:" << seen;
    return Ui();
  }

  std::vector<std::string> bought;
  std::vector<std::string> delivered;

 private:
  // Gives the value stored under key in the awaited line. If Await yields nothing, a non-fatal
  // failure is recorded and an empty object returned.
  Json Awaited(const std::string& key) {
    for (;;) {
      auto line = driver_.Await(key);
      if (!line) {
        ADD_FAILURE() << "the driver ended waiting for " << key;
        return Json::object();
      }
      return (*line)[key];
    }
  }
  // Goes through the ui as it was before the first purchase, so buying one upgrade does not change
  // which others are looked at.
  void BuyRecommended(const Json& ui) {
    for (const auto& [kind, upgrade] : ui["upgrades"].items()) {
      // All three must hold. A recommended upgrade whose state is already "delivery", for one, is
      // passed over and not bought again.
      if (!upgrade["recommended"] || !upgrade["available"] || upgrade["state"] != "available") continue;
      Press("UpgradesPopup.OnTabActive", kind);
      const Json after = Press("UpgradesView.BuyUpgrade", kind);
      EXPECT_EQ(after["upgradesScreen"]["pages"][kind]["state"], "delivery") << kind;
      EXPECT_TRUE(after["upgradesScreen"]["pages"][kind]["tab"]["track"]) << kind;
      bought.push_back(kind);
    }
    // Closed even when nothing was bought; otherwise ClearPopups would meet the same popup on its
    // next step.
    Press("UpgradesPopup.OnCloseClick");
  }
  void Receive() {
    const Json shown = Press("DeliveryPopup.Receive");
    const Json landed = Advance(2);
    // Press has already run one second and Advance two more; by then the landed count must equal
    // the slots, before Ok is pressed.
    EXPECT_EQ(landed["delivery"]["landed"], landed["delivery"]["slots"]);
    EXPECT_TRUE(landed["delivery"]["ok"]);
    for (const auto& kind : landed["delivery"]["deliveries"]) delivered.push_back(kind);
    Press("DeliveryPopup.Ok");
  }

  DriverProcess driver_;
};

// contains has to come first: operator[] on a const json object must not be given a missing key.
bool Active(const Json& state, const std::string& tag) {
  return state["stations"].contains(tag) && state["stations"][tag]["active"] == true;
}

// Each round clears the main screen, which may buy upgrades, moves the clock if one is in
// progress, starts the level, compares its stations with the upgrade levels and lets autoplay win
// it. The win popup is left for ClearPopups in the next round, or for the call after the loop.
TEST(UpgradesScenario, BoughtUpgradesArriveByTheClockAndTheNextLevelHasThem) {
  Player player;
  player.Send({{"cmd", "reset"}, {"prefs", {{"TCandPrivacy", "accepted"}}}});
  player.Send({{"cmd", "boot"}});
  player.Advance(3);
  player.Press("LoadingScreen.Play");  // a new player goes straight into the first level
  // Both must be true at the end, which proves that the station check met levels without the
  // second table as well as with it.
  bool tableSeenBefore = false, tableSeenAfter = false;
  for (int level = 0; level < 6; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    Json ui = player.ClearPopups();
    bool running = false;
    for (const auto& [kind, upgrade] : ui["upgrades"].items()) running = running || upgrade["inProgress"] == true;
    if (running) {
      // Away for a while: back on the main screen the deliveries are offered at once.
      player.Send({{"cmd", "wallclock"}, {"advance", 4 * 3600}});
      EXPECT_EQ(player.Advance(1)["top"], "DeliveryPopup");
      ui = player.ClearPopups();
    }
    // Level 0 was already started by LoadingScreen.Play; the later ones go through the main
    // screen.
    if (level > 0) {
      player.Press("MainScreen.Play");
      player.Press("InitLevelPopup.StartLevel");
      player.Advance(3);
    }
    const Json state = player.State();
    // ui dates from before the level was started, state from inside it, so the stations are held
    // against the upgrade level the player went in with.
    const int table = ui["upgrades"]["GroomingTable"]["level"];
    (table >= 1 ? tableSeenAfter : tableSeenBefore) |= true;
    EXPECT_EQ(Active(state, "GROOMING2"), table >= 1) << "the second table comes with its first upgrade";
    const Json result = player.Autoplay();
    EXPECT_EQ(result["result"], "won");
    player.Advance(2);
  }
  EXPECT_TRUE(tableSeenBefore);
  EXPECT_TRUE(tableSeenAfter);
  const Json ui = player.ClearPopups();
  EXPECT_EQ(ui["upgrades"]["GroomingTable"]["level"], 1);
  EXPECT_GE(ui["upgrades"]["Bath"]["level"], 1);
  EXPECT_GE(player.bought.size(), 2u);
  EXPECT_FALSE(player.delivered.empty());
}

}  // namespace
}  // namespace pawlish::scenario
