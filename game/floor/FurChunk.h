#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// A piece of fur flying off the grooming table.
class FurChunk : public Component {
 public:
  void Activate() {
    if (animator) animator->Play("Activate");
  }
  void Deactivate() {
    if (animator) animator->Play("Idle");
  }
  void OnPauseChange(bool value) {
    if (animator) animator->SetSpeed(value ? 0.0f : 1.0f);
  }

  Ref<Animator> animator;
};

}  // namespace pawlish
