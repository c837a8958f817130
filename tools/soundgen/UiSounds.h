#pragma once
#include "tools/soundgen/Signal.h"

namespace pawlish {

// Short interface sounds: taps, clicks, pops, the coin and the polite "no".
struct UiSounds {
  static Signal Timer();
  static Signal StationsClick();
  static Signal ProcessComplete();
  static Signal Popup();
  static Signal CoinCollect();
  static Signal CantPickItem();
  static Signal ButtonClick();
};

}  // namespace pawlish
