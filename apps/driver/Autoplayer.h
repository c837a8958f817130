#pragma once
#include <string>

#include "apps/driver/AutoplayTactics.h"
#include "apps/driver/PlayerTaps.h"
#include "engine/core/Callback.h"

namespace pawlish {

class HeadlessGame;

struct AutoplayResult {
  std::string result = "running";  // "won", "lost" or "running"
  int served = 0;
  int lost = 0;
  int coins = 0;
  double seconds = 0.0;  // game time the bot played
  double timeLeft = 0.0;  // seconds left on the level clock at the end
  int likes = 0;
  int smiles = 0;
};

// A bot that plays the running level through the touches a player makes.  A tool for balancing
// content and the benchmark's workload; the game knows nothing of it.
class Autoplayer {
 public:
  // How often the bot looks at the salon when nothing calls for it: while the assistant walks
  // (often enough to catch a visitor about to give up) and while it waits for something to do.
  static constexpr long FRAMES_BETWEEN_LOOKS_WHILE_WALKING = 30;
  static constexpr long FRAMES_BETWEEN_LOOKS_WHILE_WAITING = 6;

  // A casual player's pause between two touches.
  static constexpr long CASUAL_FRAMES_BETWEEN_TOUCHES = 60;

  explicit Autoplayer(HeadlessGame& game, AutoplayPolicy policy = AutoplayPolicy::Skilled);
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Frames until the level is won or lost, or until `maxSeconds` of game time have passed.
  AutoplayResult Play(double maxSeconds);
  // The touches of this frame (the caller then plays the frame).
  void Step();
  bool Ended() const { return result_.result != "running"; }
  // What happened since the bot started, coins as the level counts them.
  AutoplayResult Result() const;

 private:
  void Make(const Touch& touch);
  void End(const char* result);

  HeadlessGame& game_;
  PlayerTaps taps_;
  AutoplayTactics tactics_;
  AutoplayResult result_;
  long frames_ = 0;
  long nextLook_ = 0;
  bool wasIdle_ = false;
  Subscriptions level_;
};

}  // namespace pawlish
