#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Easing.h"

namespace pawlish {

class TweenPool;

enum class LoopType { Restart, Yoyo };

// Handle of a tween made by the TweenManager.  Cheap to copy; once the tween has finished or
// was killed (or the manager is gone) every call is a harmless no-op and IsActive reads false.
// Setters return the handle for chaining: `tweens.Move(node, to, 0.5f).SetEase(Ease::OutBack)`.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Waits this long before starting; start values are read when the wait is over.
  Tween& SetDelay(float seconds);
  // count 1 plays once, -1 loops forever.  Yoyo plays every second loop backwards.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Key for TweenManager::KillByTarget; node tweens default to their node.
  Tween& SetTarget(const void* target);
  // Runs on real time, unaffected by the game's time scale.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& OnStart(std::function<void()> action);
  Tween& OnUpdate(std::function<void()> action);
  Tween& OnComplete(std::function<void()> action);

  // complete: jump to the end value and raise OnComplete first.
  void Kill(bool complete = false);
  // For a tween playing on its own; one in a sequence follows the sequence.
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;

 private:
  friend class TweenPool;
  friend class Sequence;
  Tween(std::weak_ptr<TweenPool> pool, uint32_t index, uint32_t generation)
      : pool_(std::move(pool)), index_(index), generation_(generation) {}
  template <class F>
  Tween& Edit(F&& edit);

  std::weak_ptr<TweenPool> pool_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace pawlish
