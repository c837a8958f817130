// The testers' panel exists only in a game started with it.
#include <gtest/gtest.h>

#include "tests/scenario/DriverRun.h"

namespace pawlish::scenario {
namespace {

TEST(DebugPanelScenario, OnlyAGameStartedWithTheDebugSwitchHasThePanel) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "--debug" : "plain");
    const DriverOutput out = RunDriver({Line({{"cmd", "reset"}, {"seed", 1}, {"debug", debug}}),
                                        Line({{"cmd", "press"}, {"target", "CheatsPopup.Show"}})});
    EXPECT_EQ(out.Of("error").size(), debug ? 0u : 1u) << out.text;
  }
}

}  // namespace
}  // namespace pawlish::scenario
