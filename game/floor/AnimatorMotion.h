#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"

namespace pawlish {

// Moves a station's small picture (a bubble, a glint, a puff, a chunk of fur) with the state its
// animator plays: each listed state shows it and runs one motion over the state's time, any
// other state hides it.  The animator keeps the timing; this only draws it.
class AnimatorMotion : public Component {
 public:
  enum class Kind {
    Still,   // shown as placed
    Rise,    // up by `amount` while fading out
    Bob,     // up and down by `amount`, once per loop
    Blink,   // fades in and out
    Fly,     // an arc `amount` to the side and down, turning, fading out
    Wobble,  // tilts ±`amount` degrees
    FadeOut,
  };
  struct Entry {
    std::string state;
    Kind kind = Kind::Still;
    float amount = 0.0f;
  };

  void LateUpdate(float dt) override;
  bool LookShown() const { return look && look->ActiveSelf(); }

  Ref<Animator> animator;
  Ref<Node> look;      // moved and shown; its first position is home
  Ref<Sprite> sprite;  // faded
  std::vector<Entry> entries;
  float phase = 0.0f;  // added to the state's time, so pieces of one animator stagger

 private:
  void Place(const Entry& entry, float t);

  Vec2 home_;
  bool homeKnown_ = false;
  const Entry* current_ = nullptr;
  const std::string* lastState_ = nullptr;
};

}  // namespace pawlish
