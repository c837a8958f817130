/*
 * Forwards each handle call to the tween's slot in TweenPool. A call locks the weak pool pointer
 * and asks LiveTween whether the slot still holds this generation; if not, setters change nothing
 * and queries answer false. Setters go through Edit and write straight into the slot, so copies of
 * a handle act on the same tween.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenPool.h"

namespace pawlish {

template <class F>
Tween& Tween::Edit(F&& edit) {
  if (auto pool = pool_.lock())
    if (TweenPool::TweenData* d = pool->LiveTween(index_, generation_)) edit(*d);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  return Edit([&](TweenPool::TweenData& d) { d.ease = ease; });
}
Tween& Tween::SetDelay(float seconds) {
  // The comparison also turns NaN into 0.
  return Edit([&](TweenPool::TweenData& d) { d.delay = seconds > 0.f ? seconds : 0.f; });
}
Tween& Tween::SetLoops(int count, LoopType type) {
  return Edit([&](TweenPool::TweenData& d) {
    // Any negative count becomes -1, so -5 loops forever, and 0 plays once.
    d.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    d.loopType = type;
  });
}
Tween& Tween::SetTarget(const void* target) {
  return Edit([&](TweenPool::TweenData& d) { d.target = target; });
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  return Edit([&](TweenPool::TweenData& d) { d.ignoreTimeScale = ignore; });
}
Tween& Tween::OnStart(std::function<void()> action) {
  return Edit([&](TweenPool::TweenData& d) { d.onStart = std::move(action); });
}
Tween& Tween::OnUpdate(std::function<void()> action) {
  return Edit([&](TweenPool::TweenData& d) { d.onUpdate = std::move(action); });
}
Tween& Tween::OnComplete(std::function<void()> action) {
  return Edit([&](TweenPool::TweenData& d) { d.onComplete = std::move(action); });
}

void Tween::Kill(bool complete) {
  // The locked pointer keeps the pool alive through the kill, even if a completion callback
  // destroys the manager.
  if (auto pool = pool_.lock())
    if (pool->LiveTween(index_, generation_)) pool->KillTween(index_, complete);
}
void Tween::Pause() {
  Edit([](TweenPool::TweenData& d) { d.paused = true; });
}
void Tween::Play() {
  Edit([](TweenPool::TweenData& d) { d.paused = false; });
}

bool Tween::IsActive() const {
  auto pool = pool_.lock();
  return pool && pool->LiveTween(index_, generation_);
}

bool Tween::IsPlaying() const {
  auto pool = pool_.lock();
  const TweenPool::TweenData* d = pool ? pool->LiveTween(index_, generation_) : nullptr;
  return d && !d->paused;
}

}  // namespace pawlish
