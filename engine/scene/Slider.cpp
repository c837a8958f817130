/*
 * Clamps and normalizes a slider's value, notifying listeners only when the shown value changes.
 */
#include "engine/scene/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CanvasGroup.h"

namespace pawlish {

float Slider::Clamp(float value) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Comparisons with NaN are false, so std::clamp would let it through.
  if (std::isnan(value)) return lo;
  return std::clamp(value, lo, hi);
}

void Slider::SetValue(float value) {
  float before = Value();
  value_ = Clamp(value);
  if (value_ != before) onValueChanged(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // A reversed range works too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  return (Value() - minValue) / (maxValue - minValue);
}

bool Slider::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*this); }

}  // namespace pawlish
