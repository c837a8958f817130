/*
 * Drives a Game by hand, one Tick at a time, and checks what a frame does and in what order. A
 * shared trace string records components, frame steps and routines as they run, and a Ref shows
 * when a destroyed node really goes. Other cases nest games and reopen a data folder to see what
 * belongs to one game and what outlasts it.
 */
#include "game/app/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace pawlish {
namespace {

// Tracer is built without arguments, so it finds the trace here; set it before a tick that runs
// one.
std::string* g_trace = nullptr;

struct Tracer : Component {
  void Update(float) override { *g_trace += "update "; }
};

struct Manager : Component {
  int ticks = 0;
  void Update(float) override { ++ticks; }
};

}  // namespace

TEST(Game, TickRunsComponentsThenStepsThenRoutinesThenFlushesDestroys) {
  Game game;
  std::string trace;
  g_trace = &trace;
  game.GetScene().Root().AddChild("tracer").AddComponent<Tracer>();
  game.AddFrameStep(20, [&](float) { trace += "late-step "; });
  game.AddFrameStep(10, [&](float) { trace += "step "; });
  game.GetScheduler().Start([&](float) {
    trace += "routine ";
    return true;
  });
  trace.clear();  // the routine's first step ran inside Start

  Node& doomed = game.GetScene().Root().AddChild("doomed");
  Ref<Node> ref(doomed);
  // Order 15 falls between the steps at 10 and 20, whatever the order of adding. The node must
  // outlive the Destroy call and be gone once Tick returns.
  game.AddFrameStep(15, [&](float) {
    if (ref) ref->Destroy();
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
  });

  game.Tick(1.f / 60);
  EXPECT_EQ(trace, "update step late-step routine ");
  EXPECT_FALSE(ref);
  g_trace = nullptr;
}

TEST(Game, SceneSingletonsAreMadeOnceAndCurrentGameNests) {
  Game outer;
  Manager& m = outer.SceneSingleton<Manager>();
  EXPECT_EQ(&m, &outer.SceneSingleton<Manager>());
  EXPECT_EQ(m.GetNode().Name(), "Manager");
  outer.Tick(0.016f);
  EXPECT_EQ(m.ticks, 1);
  {
    Game inner;
    EXPECT_EQ(&Game::Current(), &inner);
    // Find looks without making one, and the outer game's manager does not count.
    EXPECT_EQ(inner.FindSceneSingleton<Manager>(), nullptr);
  }
  EXPECT_EQ(&Game::Current(), &outer);
}

TEST(Game, FrameTimeIsClampedAndScaled) {
  Game game;
  float seen = 0;
  game.AddFrameStep(0, [&](float dt) { seen = dt; });
  game.Tick(5.0f);  // a hitch
  EXPECT_FLOAT_EQ(seen, Time::MAX_FRAME_DELTA);
  game.GetTime().SetTimeScale(4.f);
  game.Tick(0.01f);
  EXPECT_FLOAT_EQ(seen, 0.04f);
}

TEST(Game, ChangedPreferencesReachTheFileAtTheEndOfTheFrame) {
  auto dir = std::filesystem::temp_directory_path() / ("pawlish-game-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  GameOptions options;
  options.dataDir = dir;
  {
    Game game(options);
    game.Prefs().SetInt("answer", 42);
    game.Tick(0.016f);
    // Checked while the game is still alive, so it is the tick that saved and not the closing of
    // the game.
    EXPECT_FALSE(game.Prefs().Dirty());
  }
  {
    Game game(options);
    EXPECT_EQ(game.Prefs().GetInt("answer"), 42);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace pawlish
