// Tests make a Game per case, and some make a second one while the first runs: what one game
// sets, the other must neither see nor lose.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/app/LoadingScreen.h"
#include "game/base/Game.h"
#include "game/presentation/SkeletonQuads.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

TEST(PerGameState, ASecondGameStartsAfreshAndLeavesTheFirstOneAlone) {
  const struct {
    const char* name;
    bool fresh;  // a new game's value
    std::function<bool()> read;
    std::function<void(bool)> write;
  } cases[] = {
      {"paused", false, [] { return Game::CurrentPaused(); }, [](bool v) { Game::Current().SetPaused(v); }},
      {"loading screen up", true, [] { return LoadingScreen::Enabled(); }, [](bool v) { LoadingScreen::SetEnabled(v); }},
      {"figures drawn", true, [] { return SkeletonQuads::Drawing(); }, [](bool v) { SkeletonQuads::SetDrawing(v); }},
  };
  for (const auto& c : cases) {
    Game first;
    c.write(!c.fresh);
    {
      Game second;
      EXPECT_EQ(c.read(), c.fresh) << c.name;
      c.write(c.fresh);
    }
    EXPECT_EQ(c.read(), !c.fresh) << c.name << ": the second game wrote only its own";
  }
}

TEST(PerGameState, ALoadIsAnnouncedToItsOwnGamesListenersOnly) {
  Log::SetEchoToStderr(false);
  Game first;
  int firstLoads = 0;
  first.Singleton<PlayerData>().onDataLoaded.Subscribe([&] { ++firstLoads; });  // before the load
  {
    Game second;
    PlayerData::Instance();
  }
  EXPECT_EQ(firstLoads, 0) << "the second game's load";
  PlayerData::Instance();
  EXPECT_EQ(firstLoads, 1);
}

}  // namespace
}  // namespace pawlish
