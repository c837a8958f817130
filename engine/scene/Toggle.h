#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

class Toggle : public Component {
 public:
  Callback<bool> onValueChanged;
  bool interactable = true;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  bool IsInteractable() const;
  // A tap: flips the value when interactable.  True if it did.
  bool Click();

 private:
  bool isOn_ = false;
};

}  // namespace pawlish
