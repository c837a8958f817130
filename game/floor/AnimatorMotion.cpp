#include "game/floor/AnimatorMotion.h"

#include <cmath>

namespace pawlish {
namespace {

constexpr float PI = 3.14159265f;

}  // namespace

void AnimatorMotion::LateUpdate(float /*dt*/) {
  const Animator* playing = animator.Get();
  if (!playing) return;
  // A state's name lives in the animator's controller: the same address while the state plays.
  const std::string& state = playing->CurrentState();
  if (&state == lastState_ && !current_) return;  // still hidden
  if (!look) return;
  if (!homeKnown_) {
    home_ = look->LocalPosition();
    homeKnown_ = true;
  }
  if (&state != lastState_) {
    lastState_ = &state;
    current_ = nullptr;
    for (const Entry& entry : entries)
      if (entry.state == state) current_ = &entry;
    look->SetActive(current_ != nullptr);
  }
  if (!current_) return;
  float t = playing->NormalizedTime() + phase;
  t -= std::floor(t);
  Place(*current_, t);
}

void AnimatorMotion::Place(const Entry& entry, float t) {
  Vec2 at = home_;
  float alpha = 1.0f, angle = 0.0f;
  switch (entry.kind) {
    case Kind::Still: break;
    case Kind::Rise:
      at.y += entry.amount * t;
      alpha = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
      break;
    case Kind::Bob: at.y += entry.amount * std::sin(2 * PI * t); break;
    case Kind::Blink: alpha = std::sin(PI * t); break;
    case Kind::Fly:
      at.x += entry.amount * t;
      at.y += std::fabs(entry.amount) * (0.8f * std::sin(PI * t) - 0.6f * t);
      angle = 300.0f * t;
      alpha = 1.0f - t * t;
      break;
    case Kind::Wobble: angle = entry.amount * std::sin(2 * PI * t); break;
    case Kind::FadeOut: alpha = 1.0f - t; break;
  }
  // Position and fade only where they do: a changing scale or turn costs the renderer new
  // rasters and the slow path.
  look->SetLocalPosition(at);
  if (angle != 0.0f || look->LocalRotation() != 0.0f) look->SetLocalRotation(angle);
  if (sprite) sprite->color.a = alpha;
}

}  // namespace pawlish
