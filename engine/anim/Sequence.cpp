/*
 * Builds and controls a timeline through a light handle. The data lives in the TweenPool and is
 * looked up on each call by index and generation through a weak pointer, so a handle whose pool or
 * sequence is gone makes edits do nothing and queries return false or 0. Edits return the handle
 * itself for chaining.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/TweenPool.h"

namespace pawlish {

// Runs the edit only on a live sequence; the locked pointer keeps the pool alive until the edit
// returns.
template <class F>
Sequence& Sequence::Edit(F&& edit) {
  if (auto pool = pool_.lock())
    if (TweenPool::SequenceData* q = pool->LiveSequence(index_, generation_)) edit(*pool, *q);
  return *this;
}

Sequence& Sequence::Add(float time, Tween tween, bool join) {
  return Edit([&](TweenPool& pool, TweenPool::SequenceData&) {
    // An index means something only within its own pool, so a tween from another pool, or an empty
    // one, is ignored.
    if (tween.pool_.lock().get() == &pool) pool.AddToSequence(index_, time, tween.index_, tween.generation_, join);
  });
}

Sequence& Sequence::Append(Tween tween) {
  const float end = Duration();
  return Add(end, std::move(tween), false);
}
Sequence& Sequence::Join(Tween tween) { return Add(0.f, std::move(tween), true); }
Sequence& Sequence::Insert(float time, Tween tween) { return Add(time > 0.f ? time : 0.f, std::move(tween), false); }

Sequence& Sequence::AppendInterval(float seconds) {
  return Edit([&](TweenPool&, TweenPool::SequenceData& q) {
    // Moves the end without adding a tween: after 0.5 on a 1 s sequence, the next Append starts at
    // 1.5. Negative values must not pull the end back.
    if (seconds > 0.f) q.duration += seconds;
  });
}
Sequence& Sequence::AppendCallback(std::function<void()> action) {
  return Edit([&](TweenPool& pool, TweenPool::SequenceData& q) {
    // Placed at the end as it is now; intervals appended later follow it.
    if (action) pool.AddCallback(index_, q.duration, std::move(action));
  });
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
  return Edit([&](TweenPool&, TweenPool::SequenceData& q) {
    // Any negative count is stored as -1, and 0 becomes 1.
    q.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    q.loopType = type;
  });
}
Sequence& Sequence::SetTarget(const void* target) {
  return Edit([&](TweenPool&, TweenPool::SequenceData& q) { q.target = target; });
}
Sequence& Sequence::SetIgnoreTimeScale(bool ignore) {
  return Edit([&](TweenPool&, TweenPool::SequenceData& q) { q.ignoreTimeScale = ignore; });
}
Sequence& Sequence::OnComplete(std::function<void()> action) {
  return Edit([&](TweenPool&, TweenPool::SequenceData& q) { q.onComplete = std::move(action); });
}

void Sequence::Kill(bool complete) {
  if (auto pool = pool_.lock())
    if (pool->LiveSequence(index_, generation_)) pool->KillSequence(index_, complete);
}
void Sequence::Pause() {
  Edit([](TweenPool&, TweenPool::SequenceData& q) { q.paused = true; });
}
void Sequence::Play() {
  Edit([](TweenPool&, TweenPool::SequenceData& q) { q.paused = false; });
}

bool Sequence::IsActive() const {
  auto pool = pool_.lock();
  return pool && pool->LiveSequence(index_, generation_);
}

// A stale handle and an empty sequence both give 0; IsActive tells them apart.
float Sequence::Duration() const {
  auto pool = pool_.lock();
  const TweenPool::SequenceData* q = pool ? pool->LiveSequence(index_, generation_) : nullptr;
  return q ? q->duration : 0.f;
}

}  // namespace pawlish
