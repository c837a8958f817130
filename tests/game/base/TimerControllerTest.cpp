#include "game/base/TimerController.h"

#include <memory>
#include <vector>

#include "game/level/FrameFixture.h"

namespace pawlish {
namespace {

using TimerControllerTest = FrameFixture;

struct Recorder {
  std::vector<float> updates;
  int ends = 0;
  int afters = 0;
  std::unique_ptr<TimerController> Make() {
    return std::make_unique<TimerController>([this](float t) { updates.push_back(t); }, [this] { ++ends; });
  }
};

TEST_F(TimerControllerTest, RunCountsUnpausedFramesThenEndsAndCallsAfter) {
  Frames(1);  // later starts take this frame's time in their first step
  Recorder r;
  auto timer = r.Make();
  timer->StartTimer(1.0f, [&] { ++r.afters; }, 0.5f);
  ASSERT_EQ(r.updates, (std::vector<float>{0.5625f}));  // the first step ran inside StartTimer
  EXPECT_TRUE(timer->Running());

  GameManager::SetPause(true);
  Frames(10);
  EXPECT_EQ(r.updates.size(), 1u);
  GameManager::SetPause(false);

  Frames(7);  // 0.5625 + 7/16 = 1.0: reached, but the end comes on the next step
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 1.0f);
  EXPECT_EQ(r.ends, 0);
  Frames(1);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.afters, 1);
  EXPECT_EQ(r.updates.size(), 8u);
  EXPECT_FALSE(timer->Running());
  Frames(3);
  EXPECT_EQ(r.ends, 1);
}

TEST_F(TimerControllerTest, RunAlreadyCompleteEndsInsideStartWithoutUpdates) {
  struct Case {
    float duration;
    float fill;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{5.0f, 1.0f}}) {
    Recorder r;
    auto timer = r.Make();
    timer->StartTimer(c.duration, [&] { ++r.afters; }, c.fill);
    EXPECT_TRUE(r.updates.empty());
    EXPECT_EQ(r.ends, 1);
    EXPECT_EQ(r.afters, 1);
    EXPECT_FALSE(timer->Running());
  }
}

TEST_F(TimerControllerTest, StopTimerEndsWithoutAfter) {
  Recorder r;
  auto timer = r.Make();
  timer->StartTimer(1.0f, [&] { ++r.afters; });
  Frames(2);
  timer->StopTimer();
  EXPECT_EQ(r.ends, 1);
  EXPECT_FALSE(timer->Running());
  Frames(40);
  EXPECT_EQ(r.afters, 0);
  EXPECT_EQ(r.updates.size(), 3u);  // the first step and two frames
}

// Patience levels chain: the next run starts from the previous run's `after`, also when that
// run was complete from the start (and so ends inside StartTimer).
TEST_F(TimerControllerTest, RestartFromInsideAfterKeepsTheNewRunGoing) {
  Recorder r;
  auto timer = r.Make();
  std::vector<float> lengths = {0.0f, 2 * DT, 4 * DT};
  int level = 0;
  std::function<void()> next = [&] {
    if (++level < static_cast<int>(lengths.size())) timer->StartTimer(lengths[level], next);
  };
  timer->StartTimer(lengths[0], next);
  EXPECT_EQ(level, 1);
  EXPECT_TRUE(timer->Running());
  Frames(3);
  EXPECT_EQ(level, 2);
  EXPECT_TRUE(timer->Running());
  Frames(5);
  EXPECT_EQ(level, 3);
  EXPECT_FALSE(timer->Running());
  EXPECT_EQ(r.ends, 3);
}

TEST_F(TimerControllerTest, DestroyedOrRestartedControllerNeverCallsBackItsOldRun) {
  Recorder r;
  auto timer = r.Make();
  int staleAfters = 0;
  timer->StartTimer(4 * DT, [&] { ++staleAfters; });
  timer->StartTimer(8 * DT, [&] { ++r.afters; });  // replaces the first run silently
  Frames(1);
  timer.reset();  // the owner went away mid-run
  Frames(20);
  EXPECT_EQ(staleAfters, 0);
  EXPECT_EQ(r.afters, 0);
  EXPECT_EQ(r.ends, 0);
  EXPECT_EQ(r.updates.size(), 3u);  // two first steps, one frame

  // Destroyed from inside its own update handler.
  std::unique_ptr<TimerController> doomed;
  doomed = std::make_unique<TimerController>([&](float) { doomed.reset(); }, [&] { ++r.ends; });
  doomed->StartTimer(1.0f);
  Frames(1);
  EXPECT_EQ(doomed, nullptr);
  Frames(3);
  EXPECT_EQ(r.ends, 0);
}

}  // namespace
}  // namespace pawlish
