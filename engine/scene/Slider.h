#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Value between minValue and maxValue (either order); reads are clamped to the current range,
// so changing the range never shows a value outside it.
class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool interactable = true;
  Callback<float> onValueChanged;

  float Value() const { return Clamp(value_); }
  // Clamps, and raises onValueChanged when the shown value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { value_ = Clamp(value); }
  // 0…1 along the range; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  bool IsInteractable() const;

 private:
  float Clamp(float value) const;

  float value_ = 0.f;
};

}  // namespace pawlish
