/*
 * Keeps an on/off value whose clicks go through SetIsOn, so listeners hear them like any other
 * change.
 */
#include "engine/scene/Toggle.h"

#include "engine/scene/CanvasGroup.h"

namespace pawlish {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the callback, so handlers calling IsOn read the new value.
  isOn_ = on;
  onValueChanged(isOn_);
}

bool Toggle::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*this); }

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace pawlish
