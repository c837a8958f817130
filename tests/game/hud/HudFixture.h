#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"

namespace pawlish {

// A fresh Game stepped with an exactly representable frame time.
class HudFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 16.0f;

  void SetUp() override { Log::SetEchoToStderr(false); }
  void Seconds(float seconds) {
    for (int i = static_cast<int>(seconds / DT + 0.5f); i > 0; --i) game.Tick(DT);
  }

  Game game;
};

}  // namespace pawlish
