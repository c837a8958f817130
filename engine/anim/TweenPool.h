#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenEffect.h"

namespace pawlish {

// Storage and playback behind TweenManager and the Tween / Sequence handles.  Slots are reused
// with a generation count so old handles read as finished.  Slots live in deques: creating a
// tween from inside a callback must not move the slot whose callback is running, and a killed
// slot is only cleared once no callback is running.
class TweenPool : public std::enable_shared_from_this<TweenPool> {
 public:
  enum class SlotState { Free, Live, Dead };

  struct TweenData {
    uint32_t generation = 0;
    SlotState state = SlotState::Free;
    std::unique_ptr<TweenEffect> effect;
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f;  // delay included
    int loops = 1;        // negative: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool started = false;
    bool paused = false;
    bool ignoreTimeScale = false;
    bool inSequence = false;
    bool completing = false;  // Kill(true) under way: a callback asking again must not recurse
    const void* target = nullptr;
    std::function<void()> onStart, onUpdate, onComplete;

    bool Endless() const { return loops < 0; }
    float Span() const { return delay + duration * static_cast<float>(Endless() ? 1 : loops); }
  };

  struct SequenceItem {
    float time = 0.f;
    uint32_t tween = 0;  // slot index; unused for callbacks
    uint32_t generation = 0;
    std::function<void()> callback;  // set: a callback item
  };

  struct SequenceData {
    uint32_t generation = 0;
    SlotState state = SlotState::Free;
    std::vector<SequenceItem> items;  // sorted by time, stable
    float duration = 0.f;
    float lastStart = 0.f;  // where Join places
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float position = 0.f;
    int loop = 0;
    bool fresh = true;    // at the very start of a forward loop: items at that time still due
    bool rewind = false;  // a restart is due; done when play goes on so the end stays visible
    bool paused = false;
    bool ignoreTimeScale = false;
    bool completing = false;
    const void* target = nullptr;
    std::function<void()> onComplete;

    bool Endless() const { return loops < 0; }
  };

  TweenPool(size_t tweenCapacity, size_t sequenceCapacity);

  Tween CreateTween(std::unique_ptr<TweenEffect> effect, float duration, const void* target);
  Sequence CreateSequence();
  TweenData* LiveTween(uint32_t index, uint32_t generation);
  SequenceData* LiveSequence(uint32_t index, uint32_t generation);

  void KillTween(uint32_t index, bool complete);
  void KillSequence(uint32_t index, bool complete);
  // Puts a live, unstarted tween into a live sequence at `time`; false (with a warning) otherwise.
  bool AddToSequence(uint32_t sequence, float time, uint32_t tween, uint32_t tweenGeneration, bool join);
  void AddCallback(uint32_t sequence, float time, std::function<void()> action);

  void Step(float dt, float timeScale);
  int KillByTarget(const void* target, bool complete);
  void KillAll();
  size_t ActiveCount() const { return liveTweens_ + liveSequences_; }

 private:
  struct Runnable {
    bool sequence;
    uint32_t index;
    uint32_t generation;
  };
  // Callbacks may re-enter the pool; slots are released when the outermost call ends.
  class Busy {
   public:
    explicit Busy(TweenPool& pool) : pool_(pool) { ++pool_.busy_; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenPool& pool_;
  };

  void StepTween(uint32_t index, float dt);
  void StepSequence(uint32_t index, float dt);
  // Applies tween `index` at elapsed time `e`; endOfPass forces the forward end value (used to
  // complete an endless tween).  False if the tween is no longer live afterwards.
  bool Evaluate(uint32_t index, float e, bool endOfPass = false);
  void FinishTween(uint32_t index);
  void FinishSequence(uint32_t index);
  bool Sweep(uint32_t sequence, float from, float to, bool inclusive);
  bool Rewind(uint32_t sequence);
  void MarkTweenDead(uint32_t index);
  void MarkSequenceDead(uint32_t index);
  void ReleaseDead();

  std::deque<TweenData> tweens_;
  std::deque<SequenceData> sequences_;
  std::vector<uint32_t> freeTweens_, freeSequences_;
  std::vector<uint32_t> deadTweens_, deadSequences_;
  std::vector<Runnable> runnables_;  // creation order
  size_t liveTweens_ = 0, liveSequences_ = 0;
  // One past the highest slot ever made live: the scans by target stop there.
  size_t tweensUsed_ = 0, sequencesUsed_ = 0;
  int busy_ = 0;
};

}  // namespace pawlish
