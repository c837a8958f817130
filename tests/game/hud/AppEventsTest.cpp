// The app-event logger hears of the start and of every return to the window, and the boot fixes
// the frame rate.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/DesktopAppEvents.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAppEvents.h"
#include "game/app/AppBoot.h"
#include "game/app/HeadlessGame.h"

namespace pawlish {
namespace {

class AppEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // The old game is destroyed before the new one is built. Assigning the new session directly
  // would construct it while the old one was still alive.
  void Fresh() {
    Log::SetEchoToStderr(false);
    session.reset();
    session = std::make_unique<HeadlessGame>(HeadlessOptions{});
  }
  Game& GetGame() { return session->GetGame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Frame();
  }
  std::unique_ptr<HeadlessGame> session;
};

TEST_F(AppEventsTest, AnInitialisedLoggerCountsTheStartAndEveryReturnButNoPauseOrFirstFocus) {
  // Each pair holds whether the logger's initialisation succeeds and how many activations the
  // start should then count.
  const std::pair<bool, int> initialisedActivations[] = {{true, 1}, {false, 0}};
  for (const auto& [initialised, atStart] : initialisedActivations) {
    SCOPED_TRACE(initialised);
    Fresh();
    // The logger has to be in place before BootGame, which initialises the one it finds. The cast
    // is valid because the object just handed over is a FakeAppEvents.
    auto& events = static_cast<FakeAppEvents&>(GetGame().Emplace<AppEvents>(std::make_unique<FakeAppEvents>()));
    EXPECT_EQ(GetGame().GetTime().TargetFrameRate(), 0);
    BootGame(GetGame());
    EXPECT_EQ(GetGame().GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(events.initializations, 1);
    events.Finish(initialised);
    EXPECT_EQ(events.activations, 0) << "the answer is handed to the game loop";
    Frames(1);
    EXPECT_EQ(events.activations, atStart);
    OnApplicationPause(GetGame(), false);  // the window's first focus: no return from anywhere
    EXPECT_EQ(events.activations, atStart);
    // With a successful start the count goes 1, 2, 3: each pause leaves it as it was and each
    // return adds one. After a failed start it stays at 0 throughout.
    for (int resume = 1; resume <= 2; ++resume) {
      OnApplicationPause(GetGame(), true);
      Frames(1);
      EXPECT_EQ(events.activations, atStart + (initialised ? resume - 1 : 0));
      OnApplicationPause(GetGame(), false);
      EXPECT_EQ(events.activations, atStart + (initialised ? resume : 0));
    }
  }
}

TEST_F(AppEventsTest, TheDesktopLoggerRecordsActivationsInTheAnalyticsAndFailsWithoutThem) {
  // The analytics come first because the logger is constructed with their address.
  auto& analytics = static_cast<FakeAnalytics&>(GetGame().Emplace<Analytics>(std::make_unique<FakeAnalytics>()));
  auto& events = static_cast<DesktopAppEvents&>(
      GetGame().Emplace<AppEvents>(std::make_unique<DesktopAppEvents>(&analytics, std::chrono::milliseconds(0))));
  BootGame(GetGame());
  events.Settle();
  Frames(1);
  OnApplicationPause(GetGame(), true);
  OnApplicationPause(GetGame(), false);
  int activations = 0;
  for (const auto& event : analytics.events) activations += event.name == DesktopAppEvents::ACTIVATION_EVENT;
  // One activation is for the start and one for the return; the pause between them adds none.
  EXPECT_EQ(activations, 2);

  // Without analytics the callback still runs, so being called back does not mean success:
  // IsInitialized has to be asked as well.
  DesktopAppEvents nowhere(nullptr, std::chrono::milliseconds(0));
  bool done = false;
  nowhere.Initialize([&] { done = true; });
  nowhere.Settle();
  EXPECT_TRUE(done);
  EXPECT_FALSE(nowhere.IsInitialized());
  nowhere.ActivateApp();  // dropped, not a crash
}

}  // namespace
}  // namespace pawlish
