/*
 * Raises a button's click callback only while the button and the groups above it allow it.
 */
#include "engine/scene/Button.h"

#include "engine/scene/CanvasGroup.h"

namespace pawlish {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*this); }

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick();
  return true;
}

}  // namespace pawlish
