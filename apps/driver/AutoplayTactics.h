#pragma once
#include <vector>

#include "engine/io/JsonRecord.h"
#include "game/core/Enums.h"

namespace pawlish {

// One touch the autoplayer makes.
struct Touch {
  enum class Kind { COINS, POWERUP, STATION, DISCARD };
  Kind kind = Kind::STATION;
  InteractableTag station = InteractableTag::RECEPTION;
  int index = 0;  // the counter (coins, reception) or the hand (discard)

  bool operator==(const Touch&) const = default;
};

// How a good player reads the salon: oldest order first, finished pets collected, pets taken to
// the services they still lack, items fetched, coin heaps touched at once, the power-up used when
// a visitor is about to give up.  It works on the driver's state snapshot, so it sees exactly
// what the driver shows and nothing the player could not see.
class AutoplayTactics {
 public:
  // Seconds a red visitor may have left before the power-up is used.
  static constexpr double POWERUP_SECONDS_LEFT = 1.0;
  // Seconds with full hands and nothing to do before the youngest order's thing is dropped.
  static constexpr double STUCK_SECONDS = 3.0;

  // The touches to make now, given a state snapshot; at most one station tap or discard, after
  // any coin and power-up touches.  Empty: wait.
  std::vector<Touch> Next(const Json& state);

 private:
  double stuckSince_ = -1.0;
};

}  // namespace pawlish
