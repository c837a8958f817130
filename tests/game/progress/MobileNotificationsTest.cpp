// The scheduled notifications follow the save record's timers, rebuilt whole on every change.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakeClockGame.h"
#include "engine/services/FakeLocalNotifications.h"
#include "game/progress/MobileNotifications.h"

namespace pawlish {
namespace {

// The notification service is replaced by a fake that records channels, scheduled entries and
// cancel calls. A refresh cancels once before it schedules again, so the tests use the cancel
// count to count refreshes.
class MobileNotificationsTest : public FakeClockGame {
 protected:
  FakeLocalNotifications& Install() {
    auto fake = std::make_unique<FakeLocalNotifications>();
    // Taken before the move, which leaves fake null. Ownership passes to the game, and this
    // pointer only observes the object, so it is good only as long as the game keeps that service.
    service = fake.get();
    CurrentGame().Emplace<LocalNotifications>(std::move(fake));
    // DailyRewardReady has no texts here, and the refresh test relies on that to see an entry go
    // out with an empty title.
    Config().notificationTexts = {{NotificationType::UpgradeReady, "Upgrade", "It has arrived"},
                                  {NotificationType::FullLives, "Lives", "All full"},
                                  {NotificationType::AutoIncomeReady, "Coins", "Come and collect"}};
    return *service;
  }
  // How many of each channel are scheduled.
  std::map<std::string, int> Counts() const {
    std::map<std::string, int> counts;
    for (const auto& n : service->scheduled) ++counts[n.channel];
    return counts;
  }
  FakeLocalNotifications* service = nullptr;
};

TEST_F(MobileNotificationsTest, StartingRegistersTheFourChannelsInOrder) {
  Install();
  MobileNotifications::Instance().Start();
  using C = FakeLocalNotifications::Channel;
  // The comparison is between vectors, so the order of registration counts as well as the names
  // and descriptions.
  EXPECT_EQ(service->channels,
            (std::vector<C>{{"UpgradeReady", "UpgradeReady", "Channel for ready upgrades notifications"},
                            {"FullLives", "FullLives", "Channel for full lives notifications"},
                            {"AutoIncomeReady", "AutoIncomeReady", "Channel for auto income ready notifications"},
                            {"DailyRewardReady", "DailyRewardReady", "Channel for ready daily rewards notifications"}}));
}

TEST_F(MobileNotificationsTest, ARefreshReplacesTheSetWithOnePerRunningTimer) {
  Install();
  PlayerData& player = Player();
  // Two running upgrades give two entries, 3 lives give one, the income time gives one, and the
  // daily reward gives one for each of seven days. These are the counts expected below.
  player.GetUpgrade(UpgradeType::Bath)->Start(600);
  player.GetUpgrade(UpgradeType::Toys)->Start(1200);
  player.SetLives(3);
  player.SetNextIdleEarningTime(Now().AddHours(2));
  player.SetNextDailyRewardGetTime(Now().AddDays(1));
  MobileNotifications::Instance().Start();
  // The count is taken after Start, so cancels made while starting are not mixed up with the one
  // from the refresh.
  const int cancelsBefore = service->cancels;
  service->Schedule("stale", "old", "old", Now().AddDays(3));  // what an earlier run left
  MobileNotifications::Instance().UpdateNotifications();
  EXPECT_EQ(service->cancels, cancelsBefore + 1);
  EXPECT_EQ(Counts(), (std::map<std::string, int>{
                          {"UpgradeReady", 2}, {"FullLives", 1}, {"AutoIncomeReady", 1}, {"DailyRewardReady", 7}}))
      << "the earlier set is gone";
  std::vector<DateTime> daily;
  for (const auto& n : service->scheduled) {
    if (n.channel == "DailyRewardReady") daily.push_back(n.fireTime);
    if (n.channel == "FullLives") {
      EXPECT_EQ(n.fireTime, player.NextFullLivesTime());
      EXPECT_EQ(n.title, "Lives");
      EXPECT_EQ(n.text, "All full");
    }
    if (n.channel == "AutoIncomeReady") {
      EXPECT_EQ(n.fireTime, Now().AddHours(2));
    }
    if (n.channel == "DailyRewardReady") {
      EXPECT_EQ(n.title, "") << "a kind without configured texts goes out empty";
    }
  }
  ASSERT_EQ(daily.size(), 7u);
  // The first reminder fires at the reward time, one day ahead, and the others follow a day apart,
  // up to seven days ahead.
  for (size_t i = 0; i < daily.size(); ++i) EXPECT_EQ(daily[i], Now().AddDays(1 + static_cast<double>(i)));
}

TEST_F(MobileNotificationsTest, NothingIsScheduledForATimeThatCannotComeOrHasPassed) {
  struct Case {
    const char* what;
    std::function<void(PlayerData&, FakeDeviceClock&)> arrange;
    const char* channel;
  };
  const Case cases[] = {
      {"infinite lives with 2 lives", [](PlayerData& p, FakeDeviceClock&) {
         p.SetLives(2);
         p.ActivateInfiniteLives(1);
       }, "FullLives"},
      {"an upgrade ready but not yet delivered", [](PlayerData& p, FakeDeviceClock& c) {
         // The clock goes one second past the end of a 60-second upgrade that has not been
         // delivered, so its ready time is already behind.
         p.GetUpgrade(UpgradeType::Bath)->Start(60);
         c.AdvanceSeconds(61);
       }, "UpgradeReady"},
      {"a new record before the first load repair", [](PlayerData&, FakeDeviceClock&) {}, "DailyRewardReady"},
      {"a daily reward already due", [](PlayerData& p, FakeDeviceClock& c) {
         p.SetNextDailyRewardGetTime(c.Now().AddSeconds(-1));
       }, "DailyRewardReady"},
      {"auto income ready now", [](PlayerData& p, FakeDeviceClock& c) { p.SetNextIdleEarningTime(c.Now()); },
       "AutoIncomeReady"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The saved record is deleted during the restart, so no case inherits timers from the one
    // before. The new-record case depends on this.
    Restart([this] { std::filesystem::remove(PrefsFile()); });
    Install();
    // The state is arranged before Start, so the first set is built from it.
    c.arrange(Player(), *clock);
    MobileNotifications::Instance().Start();
    // Counts has a key only for channels with at least one entry, so a missing key means nothing
    // was scheduled there.
    EXPECT_EQ(Counts().count(c.channel), 0u);
  }
}

TEST_F(MobileNotificationsTest, EverySavedTimerChangeRefreshesTheSet) {
  Install();
  MobileNotifications::Instance().Start();
  PlayerData& player = Player();
  auto refreshesAfter = [&](const std::function<void()>& change) {
    const int before = service->cancels;
    change();
    return service->cancels - before;
  };
  EXPECT_EQ(refreshesAfter([&] { player.SetLives(2); }), 1);
  EXPECT_EQ(refreshesAfter([&] { player.SetNextDailyRewardGetTime(Now().AddHours(5)); }), 1);
  EXPECT_EQ(refreshesAfter([&] { player.GetUpgrade(UpgradeType::Bath)->Start(300); }), 1);
  // Bath is the one upgrade running, and the rebuilt set holds a single entry for it.
  EXPECT_EQ(Counts()["UpgradeReady"], 1);
  // This setter causes no refresh, so the scheduled set does not reflect the new income time until
  // another change rebuilds it.
  EXPECT_EQ(refreshesAfter([&] { player.SetNextIdleEarningTime(Now().AddHours(1)); }), 0)
      << "collecting income is picked up by the next refresh";
}

}  // namespace
}  // namespace pawlish
