#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"

namespace pawlish {

class TweenPool;

// The game's tweens, stepped once per frame.  Handles stay safe after a tween ends.
class TweenManager {
 public:
  static constexpr size_t TWEEN_CAPACITY = 1000;
  static constexpr size_t SEQUENCE_CAPACITY = 10;

  // Room for TWEEN_CAPACITY tweens and SEQUENCE_CAPACITY sequences is made up front; more still
  // works, it just allocates.
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Any float, read once at the start and written every step.
  Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

  Sequence MakeSequence();

  // `dt` is the real frame time; tweens that keep to game time run at dt × timeScale.
  void Step(float dt, float timeScale = 1.f);
  // Returns how many tweens and sequences were killed.
  int KillByTarget(const void* target, bool complete = false);
  void KillAll();
  // Live tweens (those inside sequences included) and sequences.
  size_t ActiveCount() const;

 private:
  std::shared_ptr<TweenPool> pool_;
};

}  // namespace pawlish
