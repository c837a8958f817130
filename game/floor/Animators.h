#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// Small helpers for views that drive several frame animations at once; gone animators are
// skipped.
namespace animators {

inline void Play(const Ref<Animator>& animator, const std::string& state) {
  if (animator) animator->Play(state);
}
inline void Play(const std::vector<Ref<Animator>>& list, const std::string& state) {
  for (const auto& a : list) Play(a, state);
}
inline void Trigger(const std::vector<Ref<Animator>>& list, const std::string& trigger) {
  for (const auto& a : list)
    if (a) a->SetTrigger(trigger);
}
// Speed 0 while paused, 1 otherwise.
inline void Freeze(const Ref<Animator>& animator, bool paused) {
  if (animator) animator->SetSpeed(paused ? 0.0f : 1.0f);
}
inline void Freeze(const std::vector<Ref<Animator>>& list, bool paused) {
  for (const auto& a : list) Freeze(a, paused);
}
inline bool ActiveAndEnabled(const Ref<Animator>& animator) { return animator && animator->IsActiveAndEnabled(); }

}  // namespace animators
}  // namespace pawlish
