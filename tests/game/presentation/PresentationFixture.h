#pragma once
// A Game with a silent audio device that remembers what it would play, and the save record in
// memory; frames of 1/20 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

class PresentationFixture : public testing::Test {
 protected:
  static constexpr float FRAME = 0.05f;

  PresentationFixture() : device(game.Emplace<AudioDevice>(std::make_unique<NullAudioDevice>())) {
    Null().onEffectPlayed.Subscribe([this](const std::string& clip) { devicePlays.push_back(clip); });
  }

  Node& Root() { return game.GetScene().Root(); }
  PlayerData& Player() { return PlayerData::Instance(); }
  AudioDevice& Device() { return device; }
  NullAudioDevice& Null() { return static_cast<NullAudioDevice&>(device); }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) game.Tick(FRAME);
  }

  Game game;
  AudioDevice& device;
  std::vector<std::string> devicePlays;  // every effect the device was asked for, in order
};

}  // namespace pawlish
