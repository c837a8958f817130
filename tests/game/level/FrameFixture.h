#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"

namespace pawlish {

// A fresh Game stepped with an exactly representable frame time, so counts of frames are exact.
class FrameFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 16.0f;

  void SetUp() override { Log::SetEchoToStderr(false); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Tick(DT);
  }

  Game game;
};

}  // namespace pawlish
