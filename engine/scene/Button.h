#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

class Button : public Component {
 public:
  Callback<> onClick;
  bool interactable = true;

  bool IsInteractable() const;
  // A tap on the button: raises onClick only when interactable.  True if it did.
  bool Click();
};

}  // namespace pawlish
