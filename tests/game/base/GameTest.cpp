/*
 * Drives a Game by hand and checks the order inside a frame, the pause flag, scene singletons,
 * frame time and saved preferences. Components tell the game their place through UpdateOrder, and
 * each Tracer adds its name to a shared string, so one comparison shows the whole order. Games are
 * also nested: the newest is the current one, and the one before it comes back when the inner game
 * ends.
 */
#include "game/base/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/base/UpdatePhase.h"

namespace pawlish {
namespace {

std::string* g_trace = nullptr;

// Writes its name into the trace each frame from the phase it is given.
struct Tracer : Component {
  // Inside the initializers, name and phase mean the parameters, so the move empties the argument
  // and not the member.
  Tracer(std::string name, UpdatePhase phase) : name(std::move(name)), phase(phase) {}
  void Update(float) override {
    *g_trace += name + " ";
    // An empty Ref is false, so just the tracer that was given a node destroys one.
    if (doomed) {
      doomed->Destroy();
      EXPECT_TRUE(doomed) << "destroy waits for the end of the frame";
    }
  }
  int UpdateOrder() const override { return PhaseOrder(phase); }
  std::string name;
  UpdatePhase phase;
  Ref<Node> doomed;
};

struct Manager : Component {
  int ticks = 0;
  float lastDelta = 0;
  void Update(float dt) override {
    ++ticks;
    lastDelta = dt;
  }
};

}  // namespace

TEST(Game, TickRunsComponentsByPhaseThenRoutinesThenFlushesDestroys) {
  Game game;
  std::string trace;
  g_trace = &trace;
  // Added against the main loop's order: the phases, not the tree, decide.
  game.GetScene().Root().AddChild("dispenser").AddComponent<Tracer>("dispenser", UpdatePhase::Dispenser);
  game.GetScene().Root().AddChild("assistant").AddComponent<Tracer>("assistant", UpdatePhase::Assistant);
  auto& visitors = game.GetScene().Root().AddChild("visitors").AddComponent<Tracer>("visitors", UpdatePhase::Visitors);
  game.GetScene().Root().AddChild("reception").AddComponent<Tracer>("reception", UpdatePhase::Reception);
  game.GetScene().Root().AddChild("clock").AddComponent<Tracer>("clock", UpdatePhase::LevelClock);
  // Added last but first in the trace: the Default phase runs before the named ones used here.
  game.GetScene().Root().AddChild("view").AddComponent<Tracer>("view", UpdatePhase::Default);
  game.GetScheduler().Start([&](float) {
    trace += "routine ";
    return true;
  });
  trace.clear();  // the routine's first step ran inside Start

  Node& doomed = game.GetScene().Root().AddChild("doomed");
  Ref<Node> ref(doomed);
  // Visitors runs mid-frame, with the assistant, the dispenser and the routine still to come; the
  // node is gone after Tick.
  visitors.doomed = ref;

  game.Tick(1.f / 60);
  EXPECT_EQ(trace, "view clock reception visitors assistant dispenser routine ");
  EXPECT_FALSE(ref);
  // The trace is a local string, so the pointer must not outlive this test.
  g_trace = nullptr;
}

TEST(Game, PauseIsPerGameAndEveryWriteIsAnnounced) {
  Game outer;
  std::vector<bool> seen;
  outer.onPauseChanged.Subscribe([&](bool v) { seen.push_back(v); });
  outer.SetPaused(true);
  // Writing the same value again is still announced, which gives two entries. The inner game's
  // write adds none, as the listener belongs to the outer game.
  outer.SetPaused(true);
  {
    Game inner;
    EXPECT_FALSE(inner.Paused()) << "a new game starts running";
    inner.SetPaused(false);
  }
  EXPECT_TRUE(outer.Paused());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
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
    // Find does not make a missing singleton, so the outer game's manager stays out of sight here.
    EXPECT_EQ(inner.FindSceneSingleton<Manager>(), nullptr);
  }
  EXPECT_EQ(&Game::Current(), &outer);
}

TEST(Game, FrameTimeIsClampedAndScaled) {
  Game game;
  Manager& m = game.SceneSingleton<Manager>();
  game.Tick(5.0f);  // a hitch
  // At the normal scale the 5 seconds are cut to the limit; at scale 4 a frame of 0.01 arrives as
  // 0.04.
  EXPECT_FLOAT_EQ(m.lastDelta, Time::MAX_FRAME_DELTA);
  game.GetTime().SetTimeScale(4.f);
  game.Tick(0.01f);
  EXPECT_FLOAT_EQ(m.lastDelta, 0.04f);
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
    // Checked before the game closes, so the write is the tick's doing.
    EXPECT_FALSE(game.Prefs().Dirty());
  }
  {
    Game game(options);
    EXPECT_EQ(game.Prefs().GetInt("answer"), 42);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace pawlish
