/*
 * Advances the frame clock, clamping before scaling: a 0.5 s hitch counts as 0.1 s, or 0.4 s at
 * scale 4.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace pawlish {

void Time::BeginFrame(float realDelta) {
  unscaledDelta_ = std::clamp(realDelta, 0.f, MAX_FRAME_DELTA);
  deltaTime_ = unscaledDelta_ * timeScale_;
  elapsed_ += deltaTime_;
  ++frameCount_;
}

}  // namespace pawlish
