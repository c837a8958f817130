#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Tween.h"

namespace pawlish {

// Handle of a timeline of tweens and callbacks made by TweenManager::MakeSequence.  A tween put
// into a sequence is played by it (its own delay and finite loops are part of its span) and must
// not have started yet.  Callbacks run when the play head passes them going forward, so a yoyo
// sequence does not repeat them on the way back.  Like Tween, a stale handle is harmless.
class Sequence {
 public:
  Sequence() = default;

  // At the current end.
  Sequence& Append(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);
  // At the start of the previously added tween.
  Sequence& Join(Tween tween);
  // At `time` seconds from the start.
  Sequence& Insert(float time, Tween tween);

  Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
  Sequence& SetTarget(const void* target);
  Sequence& SetIgnoreTimeScale(bool ignore = true);
  Sequence& OnComplete(std::function<void()> action);

  void Kill(bool complete = false);
  void Pause();
  void Play();
  bool IsActive() const;
  // Length of one loop.
  float Duration() const;

 private:
  friend class TweenPool;
  Sequence(std::weak_ptr<TweenPool> pool, uint32_t index, uint32_t generation)
      : pool_(std::move(pool)), index_(index), generation_(generation) {}
  template <class F>
  Sequence& Edit(F&& edit);
  Sequence& Add(float time, Tween tween, bool join);

  std::weak_ptr<TweenPool> pool_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace pawlish
