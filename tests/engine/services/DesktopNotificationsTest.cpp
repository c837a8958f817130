// The desktop's scheduled notifications: kept in a file beside the save, shown once each when
// they fall due, by the running game or by a delivery run while it is closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/ContentReader.h"
#include "engine/services/DesktopNotifications.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// The desktop's side: what was put on the screen; `up` false is a desktop without the service.
class RecordingPopper : public NotificationPopper {
 public:
  bool Show(const std::string&, const std::string& title, const std::string&) override {
    if (!up) return false;
    shown.push_back(title);
    return true;
  }
  bool up = true;
  std::vector<std::string> shown;
};

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("pawlish-notify-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path File() const { return dir / DesktopNotifications::FILE_NAME; }
  // A process of its own: the game, or one delivery run.
  std::unique_ptr<DesktopNotifications> Open() { return std::make_unique<DesktopNotifications>(File(), popper); }

  fs::path dir;
  std::shared_ptr<RecordingPopper> popper = std::make_shared<RecordingPopper>();
  const DateTime t0 = DateTime::FromCivil(2026, 5, 1, 9, 0, 0);
};

TEST_F(DesktopNotificationsTest, TheScheduledSetIsInTheFileAndOutlastsTheGame) {
  {
    auto game = Open();
    game->RegisterChannel("FullLives", "FullLives", "Channel for full lives notifications");
    game->Schedule("FullLives", "Lives are full", "Come back", t0.AddHours(1));
    game->Schedule("DailyRewardReady", "Daily reward", "Waiting", t0.AddDays(1));
  }
  std::ifstream in(File());
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto json = ParseJson(text);
  ASSERT_TRUE(json) << text;
  ASSERT_EQ((*json)["notifications"].size(), 2u);
  EXPECT_EQ((*json)["notifications"][0]["fireTime"], "2026-05-01T10:00:00") << "local wall-clock time";
  EXPECT_FALSE(fs::exists(dir / "notifications.json.tmp")) << "written through a temporary file";
  auto later = Open();
  EXPECT_EQ(later->Entries().size(), 2u);
  later->CancelAllNotifications();
  EXPECT_TRUE(Open()->Entries().empty());
}

TEST_F(DesktopNotificationsTest, EachDueNotificationIsShownOnceAcrossDeliveryRuns) {
  Open()->Schedule("FullLives", "Lives", "", t0.AddHours(1));
  Open()->Schedule("AutoIncomeReady", "Coins", "", t0.AddHours(3));
  struct Run {
    double hours;
    bool desktopUp;
    std::vector<std::string> shownSoFar;
  };
  const Run runs[] = {
      {0.5, true, {}},                    // nothing due yet
      {1.5, false, {}},                   // due, but no service: kept for later
      {2.0, true, {"Lives"}},
      {2.5, true, {"Lives"}},             // never twice
      {4.0, true, {"Lives", "Coins"}},
      {30.0, true, {"Lives", "Coins"}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.hours);
    popper->up = r.desktopUp;
    Open()->DeliverDue(t0.AddHours(r.hours));
    EXPECT_EQ(popper->shown, r.shownSoFar);
  }
}

TEST_F(DesktopNotificationsTest, TheRunningGameAndATimerRunDoNotBothShowOne) {
  auto game = Open();
  game->Schedule("FullLives", "Lives", "", t0.AddHours(1));
  Open()->DeliverDue(t0.AddHours(2));  // the timer's run, while the game sits in the background
  game->DeliverDue(t0.AddHours(2));
  game->Schedule("AutoIncomeReady", "Coins", "", t0.AddHours(5));  // a write must not undo the mark
  Open()->DeliverDue(t0.AddHours(2));
  EXPECT_EQ(popper->shown, (std::vector<std::string>{"Lives"}));
}

TEST_F(DesktopNotificationsTest, InFrontOfThePlayerADueOneIsMarkedNotShown) {
  auto game = Open();
  game->Schedule("FullLives", "Lives", "", t0.AddHours(1));
  EXPECT_EQ(game->DeliverDue(t0.AddHours(2), false), 0);
  Open()->DeliverDue(t0.AddHours(3));
  EXPECT_TRUE(popper->shown.empty()) << "the player saw the game; no stale pop-up later";
}

TEST_F(DesktopNotificationsTest, ADamagedFileIsAnEmptySetAndSaysSo) {
  std::ofstream(File()) << "{ not json";
  auto game = Open();
  EXPECT_TRUE(game->Entries().empty());
  std::string lines;
  for (const std::string& line : Log::Texts()) lines += line + "\n";
  EXPECT_NE(lines.find("does not read"), std::string::npos) << lines;
  game->Schedule("FullLives", "Lives", "", t0);
  EXPECT_EQ(Open()->Entries().size(), 1u);
}

}  // namespace
}  // namespace pawlish
