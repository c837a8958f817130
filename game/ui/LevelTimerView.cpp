/*
 * Turns the remaining time and its share of the whole clock into a text and a coloured bar.
 * SetTime is the single entry for new values: it keeps them as given, rewrites the text when the
 * whole second changes, and refreshes colours and bar on each call.
 */
#include "game/ui/LevelTimerView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"

namespace pawlish {

void LevelTimerView::Display(bool value) { GetNode().SetActive(value); }

std::string LevelTimerView::FormatTime(float seconds) {
  // NaN and negative times (a clock that overshot its limit) read as 0:00.
  const long whole = seconds > 0.f ? static_cast<long>(std::floor(seconds)) : 0;
  // 125.9 seconds is cut to 125, which gives 2 and a rest of 5, padded to "2:05".
  const long rest = whole % 60;
  return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void LevelTimerView::SetTime(float timeLeftSeconds, float progressLeft) {
  timeLeft = timeLeftSeconds;
  progress = progressLeft;
  // Both comparisons are strict: with the default thresholds exactly 0.5 is already yellow.
  const bool green = progressLeft > mediocreTimeThreshold;
  const bool yellow = !green && progressLeft > criticalTimeThreshold;
  if (timerText) {
    const float whole = timeLeftSeconds > 0.f ? std::floor(timeLeftSeconds) : 0.f;
    // shownFor_ starts at -1, which no cut time can equal, so the first call writes. Comparing the
    // text as well restores it if other code has changed the label.
    if (whole != shownFor_ || timerText->text != shownText_) {
      shownText_ = FormatTime(timeLeftSeconds);
      shownFor_ = whole;
      timerText->text = shownText_;
    }
    timerText->color = green || yellow ? WHITE_TEXT : RED_TEXT;
  }
  if (progressBar) {
    progressBar->fillAmount = std::clamp(progressLeft, 0.f, 1.f);
    progressBar->picture = green ? greenFill : yellow ? yellowFill : redFill;
  }
}

}  // namespace pawlish
