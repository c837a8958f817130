#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"

namespace pawlish {

// The level clock on the HUD: "m:ss" of the time left and a bar of the part of the clock still to
// run, green, then yellow, then red with red text.
class LevelTimerView : public Component {
 public:
  static constexpr Color WHITE_TEXT{1, 1, 1, 1};
  static constexpr Color RED_TEXT{1.f, 0.36f, 0.32f, 1};

  void Display(bool value);
  void SetTime(float timeLeftSeconds, float progressLeft);
  // Whole minutes and two-digit seconds of the time left cut to whole seconds; never negative.
  static std::string FormatTime(float seconds);

  Ref<Text> timerText;
  Ref<Image> progressBar;
  std::string greenFill, yellowFill, redFill;
  // Above the first the bar is green, above the second yellow, else red (the level's defaults).
  float mediocreTimeThreshold = 0.5f;
  float criticalTimeThreshold = 0.15f;

  float timeLeft = 0.0f;
  float progress = 1.0f;

 private:
  // The text last written and the time it shows: the time changes every frame, the text once a
  // second.
  std::string shownText_;
  float shownFor_ = -1.0f;
};

}  // namespace pawlish
