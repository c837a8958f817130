#pragma once
#include "tools/soundgen/Signal.h"

namespace pawlish {

// Visitors speak cute gibberish; the same lines come out lower for men, higher for women.
enum class Speaker { Male, Female };

struct VoiceSounds {
  static Signal Appear(Speaker who);      // a friendly "hel-lo!"
  static Signal Happy(Speaker who);       // rising "ba-di-boo!"
  static Signal WrongOrder(Speaker who);  // "nuh-uh?" falling, puzzled
  static Signal Angry(Speaker who);       // low rough grumble, falling
  static Signal CatMeow();
  static Signal DogYap();
};

}  // namespace pawlish
