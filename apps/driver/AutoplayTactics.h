#pragma once
#include <vector>

#include "apps/driver/LevelSnapshot.h"
#include "game/core/Enums.h"

namespace pawlish {

// One touch the autoplayer makes.
struct Touch {
  enum class Kind { COINS, POWERUP, STATION, DISCARD };
  Kind kind = Kind::STATION;
  InteractableTag station = InteractableTag::RECEPTION;
  int index = 0;  // the counter (coins, reception) or the hand (discard)

};

// How a player plays: `Skilled` reads the salon as below; `Casual` serves in arrival order,
// never looks ahead (no detours, no guessing whether a red visitor can still be reached) and
// takes about a second between touches.
enum class AutoplayPolicy { Skilled, Casual };

// How a good player reads the salon: the most impatient order first (the oldest among equals),
// finished pets collected, pets taken to the services they still lack, items fetched, coin heaps
// touched at once, the power-up used when a visitor is about to give up.  It decides on the same snapshot the driver prints, so it sees
// what a player sees and nothing more.
class AutoplayTactics {
 public:
  // Seconds a red visitor may have left before the power-up is used.
  static constexpr float POWERUP_SECONDS_LEFT = 1.0f;
  // Seconds of green patience left below which a visitor is served before anything else.
  static constexpr float URGENT_SECONDS_LEFT = 8.0f;
  // How far (world units) past the straight walk to a counter a pick-up still counts as on the way.
  static constexpr float DETOUR_SLACK = 1.0f;
  // The assistant's average walking speed across the salon (world units per second), with its
  // starts and stops: for guessing whether a red visitor can still be served.
  static constexpr float WALK_SPEED = 2.5f;
  // What one place further down the urgency order weighs against a shorter walk, in seconds.
  static constexpr float FETCH_RANK_SECONDS = 3.0f;
  // Seconds with full hands and nothing to do before the youngest order's thing is dropped.
  static constexpr float STUCK_SECONDS = 3.0f;

  // The touches to make now; at most one station tap or discard, after any coin and power-up
  // touches.  Empty: wait.
  std::vector<Touch> Next(const LevelSnapshot& snapshot);

  AutoplayPolicy policy = AutoplayPolicy::Skilled;

 private:
  float stuckSince_ = -1.0f;  // level time since the hands are stuck
};

}  // namespace pawlish
