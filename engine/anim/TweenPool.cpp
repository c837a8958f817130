/*
 * Keeps tweens and sequences in reusable slots and advances them. Creating one hands out a slot
 * index with a generation; Step then walks the runnable list, sending standalone tweens to
 * StepTween and sequences to StepSequence, which drives its child tweens through Sweep. Both
 * routes meet in Evaluate, which turns a time into eased progress and writes it through the
 * effect. Callbacks may create or kill tweens in the middle of this, so dying only marks a slot,
 * and ReleaseDead clears and frees it once no Busy guard is left.
 */
#include "engine/anim/TweenPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace pawlish {

// Guards nest: a kill made from a callback inside Step opens its own, and only the last one to end
// frees slots. References held further up the call chain therefore keep their contents until then.
TweenPool::Busy::~Busy() {
  if (--pool_.busy_ == 0) pool_.ReleaseDead();
}

TweenPool::TweenPool(size_t tweenCapacity, size_t sequenceCapacity) : tweens_(tweenCapacity), sequences_(sequenceCapacity) {
  // Lowest index first out, so a fresh pool fills from the front.
  for (size_t i = tweenCapacity; i-- > 0;) freeTweens_.push_back(static_cast<uint32_t>(i));
  for (size_t i = sequenceCapacity; i-- > 0;) freeSequences_.push_back(static_cast<uint32_t>(i));
  runnables_.reserve(tweenCapacity + sequenceCapacity);
}

Tween TweenPool::CreateTween(std::unique_ptr<TweenEffect> effect, float duration, const void* target) {
  uint32_t index;
  if (!freeTweens_.empty()) {
    index = freeTweens_.back();
    freeTweens_.pop_back();
  } else {
    index = static_cast<uint32_t>(tweens_.size());
    tweens_.emplace_back();
  }
  // High-water mark of slots handed out, which bounds the scans in KillByTarget and KillAll.
  tweensUsed_ = std::max<size_t>(tweensUsed_, index + 1);
  TweenData& d = tweens_[index];
  d.state = SlotState::Live;
  ++d.generation;
  d.effect = std::move(effect);
  // A negative duration becomes 0, which Evaluate treats as already at full progress.
  d.duration = std::max(0.f, duration);
  d.target = target;
  ++liveTweens_;
  runnables_.push_back({false, index, d.generation});
  // weak_from_this needs a shared_ptr owner; without one the handle would be expired from the
  // start.
  return Tween(weak_from_this(), index, d.generation);
}

Sequence TweenPool::CreateSequence() {
  uint32_t index;
  if (!freeSequences_.empty()) {
    index = freeSequences_.back();
    freeSequences_.pop_back();
  } else {
    index = static_cast<uint32_t>(sequences_.size());
    sequences_.emplace_back();
  }
  sequencesUsed_ = std::max<size_t>(sequencesUsed_, index + 1);
  SequenceData& q = sequences_[index];
  q.state = SlotState::Live;
  ++q.generation;
  ++liveSequences_;
  runnables_.push_back({true, index, q.generation});
  return Sequence(weak_from_this(), index, q.generation);
}

// Resolves a handle to its slot, or null if the tween has ended. If slot 5 was freed and reused,
// its generation went from 1 to 2, so an old handle with generation 1 no longer matches.
TweenPool::TweenData* TweenPool::LiveTween(uint32_t index, uint32_t generation) {
  if (index >= tweens_.size()) return nullptr;
  TweenData& d = tweens_[index];
  return d.state == SlotState::Live && d.generation == generation ? &d : nullptr;
}

TweenPool::SequenceData* TweenPool::LiveSequence(uint32_t index, uint32_t generation) {
  if (index >= sequences_.size()) return nullptr;
  SequenceData& q = sequences_[index];
  return q.state == SlotState::Live && q.generation == generation ? &q : nullptr;
}

// Places the tween at time e, delay included. False means it is no longer live, so the caller must
// not finish it. endOfPass ignores the clock and any remaining delay and goes to full progress;
// KillTween uses it for endless tweens.
bool TweenPool::Evaluate(uint32_t index, float e, bool endOfPass) {
  TweenData& d = tweens_[index];
  if (!d.started) {
    if (e < d.delay && !endOfPass) return true;
    d.started = true;
    // The start value is read once. Later passes of a looping sequence find `started` set and
    // replay from that same value, without another onStart.
    if (!d.effect->Begin()) {
      MarkTweenDead(index);
      return false;
    }
    if (d.onStart) {
      d.onStart();
      if (d.state != SlotState::Live) return false;
    }
  }
  float p = 1.f;
  if (!endOfPass) {
    int loop = d.Endless() ? 0 : d.loops - 1;
    if (d.duration > 0.f) {
      // With duration 2 and no delay, time 3 gives ceil(1.5) - 1 = loop 1 and p = 0.5, while time
      // 4 gives loop 1 and p = 1.
      const float t = std::max(0.f, e - d.delay);
      // A time exactly on a loop boundary shows the end of the loop just played.
      loop = t > 0.f ? static_cast<int>(std::ceil(t / d.duration)) - 1 : 0;
      if (!d.Endless()) loop = std::min(loop, d.loops - 1);
      p = std::clamp(t / d.duration - static_cast<float>(loop), 0.f, 1.f);
    }
    // A yoyo tween with 2 loops thus ends on its start value, even at zero duration, where loop is
    // loops - 1.
    if (d.loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.f - p;
  }
  if (!d.effect->Apply(EaseValue(d.ease, p))) {
    MarkTweenDead(index);
    return false;
  }
  if (d.onUpdate) {
    d.onUpdate();
    if (d.state != SlotState::Live) return false;
  }
  return true;
}

void TweenPool::StepTween(uint32_t index, float dt) {
  TweenData& d = tweens_[index];
  d.elapsed += dt;
  if (d.Endless() && d.duration > 0.f) {
    // Keep the clock small so float precision holds on forever-loops; two loops keep yoyo parity.
    const float period = 2.f * d.duration;
    // For a duration of 0.5 the period is 1, so 2.3 seconds past the delay drops 2 and leaves 0.3.
    // The delay stays in elapsed and is not waited for again.
    const float t = d.elapsed - d.delay;
    if (t > period) d.elapsed -= std::floor(t / period) * period;
  }
  if (!Evaluate(index, d.elapsed)) return;
  if (!d.Endless() && d.elapsed >= d.Span()) FinishTween(index);
}

void TweenPool::FinishTween(uint32_t index) {
  TweenData& d = tweens_[index];
  // Dead before the callback, so onComplete sees an inactive handle and cannot finish the tween
  // twice. Callers must hold a Busy guard, or the slot would be cleared here before onComplete is
  // moved out.
  MarkTweenDead(index);
  auto onComplete = std::move(d.onComplete);
  if (onComplete) onComplete();
}

void TweenPool::KillTween(uint32_t index, bool complete) {
  if (index >= tweens_.size() || tweens_[index].state != SlotState::Live) return;
  Busy busy(*this);
  if (!complete) {
    MarkTweenDead(index);
    return;
  }
  TweenData& d = tweens_[index];
  // Stops recursion when onStart or onUpdate asks for completion again during the Evaluate below.
  // A plain kill from there still works and makes Evaluate return false.
  if (d.completing) return;
  d.completing = true;
  if (Evaluate(index, d.Span(), d.Endless())) FinishTween(index);
}

void TweenPool::MarkTweenDead(uint32_t index) {
  TweenData& d = tweens_[index];
  // A slot listed as dead twice would be freed twice and later given to two tweens.
  if (d.state != SlotState::Live) return;
  d.state = SlotState::Dead;
  --liveTweens_;
  deadTweens_.push_back(index);
  if (busy_ == 0) ReleaseDead();
}

bool TweenPool::AddToSequence(uint32_t sequence, float time, uint32_t tween, uint32_t tweenGeneration, bool join) {
  SequenceData& q = sequences_[sequence];
  TweenData* d = LiveTween(tween, tweenGeneration);
  // The elapsed check catches a tween that has been stepped but is still waiting out its delay;
  // inSequence also rejects adding the same tween twice.
  if (!d || d->started || d->inSequence || d->elapsed > 0.f) {
    Log::Warning("Tween: only a live tween that has not started can go into a sequence");
    return false;
  }
  if (d->Endless()) {
    Log::Warning("Tween: an endless tween cannot go into a sequence; it plays once there");
    d->loops = 1;
  }
  d->inSequence = true;
  // A joined tween ignores the given time and starts together with the tween added last.
  if (join) time = q.lastStart;
  q.lastStart = time;
  q.duration = std::max(q.duration, time + d->Span());
  SequenceItem item{time, tween, tweenGeneration, {}};
  // upper_bound puts a new item after those with the same time, so items at equal times keep the
  // order they were added in.
  auto pos = std::upper_bound(q.items.begin(), q.items.end(), time,
                              [](float t, const SequenceItem& i) { return t < i.time; });
  q.items.insert(pos, std::move(item));
  return true;
}

// Leaves lastStart alone, so a tween joined after a callback still lines up with the previous
// tween.
void TweenPool::AddCallback(uint32_t sequence, float time, std::function<void()> action) {
  SequenceData& q = sequences_[sequence];
  auto pos = std::upper_bound(q.items.begin(), q.items.end(), time,
                              [](float t, const SequenceItem& i) { return t < i.time; });
  q.items.insert(pos, SequenceItem{time, 0, 0, std::move(action)});
  q.duration = std::max(q.duration, time);
}

bool TweenPool::Sweep(uint32_t sequence, float from, float to, bool inclusive) {
  SequenceData& q = sequences_[sequence];
  const bool forward = to >= from;
  const size_t count = q.items.size();
  // Items are read by index each time: a callback may add to this very sequence.
  for (size_t n = 0; n < count && n < q.items.size(); ++n) {
    const size_t k = forward ? n : count - 1 - n;
    const SequenceItem& item = q.items[k];
    const float s = item.time;
    if (item.callback) {
      // Callbacks run only on forward passes. Excluding `from` keeps one that sits exactly where
      // the last step stopped from running twice; `inclusive` lets those at the start of a pass
      // run.
      if (forward && (inclusive ? s >= from : s > from) && s <= to) {
        auto action = item.callback;  // the item may move if the callback adds items
        action();
      }
    } else if (TweenData* d = LiveTween(item.tween, item.generation)) {
      const uint32_t child = item.tween;
      const float span = d->Span();
      if (forward) {
        // A tween at 1 with span 2, swept from 2.8 to 3.2, is evaluated at its end, 2, and raises
        // onComplete. The next sweep starts at 3.2, past its end at 3, and skips it. The child
        // stays live so that later loops can replay it.
        if ((inclusive ? s + span >= from : s + span > from) && s <= to) {
          if (Evaluate(child, std::min(to - s, span)) && s + span <= to && tweens_[child].onComplete)
            tweens_[child].onComplete();
        }
      } else if (s < from && s + span >= to) {
        // Going back from 3 to 1.5, a tween at 2 lands on 0, its start value, and one at 1 with
        // span 2 lands on 0.5.
        Evaluate(child, std::clamp(to - s, 0.f, span));
      }
    }
    // A callback may have killed this sequence; callers must then stop and not finish it.
    if (q.state != SlotState::Live) return false;
  }
  return true;
}

bool TweenPool::Rewind(uint32_t sequence) {
  SequenceData& q = sequences_[sequence];
  // Latest first, so the earliest tween of a shared property leaves its start value.
  for (size_t n = q.items.size(); n-- > 0;) {
    const SequenceItem& item = q.items[n];
    if (item.callback) continue;
    // Tweens that have not started are skipped, since evaluating them could read their start
    // values too early.
    if (TweenData* d = LiveTween(item.tween, item.generation); d && d->started) Evaluate(item.tween, 0.f);
    if (q.state != SlotState::Live) return false;
  }
  return true;
}

void TweenPool::StepSequence(uint32_t index, float dt) {
  SequenceData& q = sequences_[index];
  // One sweep ends the sequence whatever its loop count. In the loop below a zero duration would
  // use up no time, and an endless sequence would never leave it.
  if (q.duration <= 0.f) {
    if (Sweep(index, 0.f, 0.f, true)) FinishSequence(index);
    return;
  }
  float remaining = dt;
  for (;;) {
    if (q.rewind) {
      q.rewind = false;
      if (!Rewind(index)) return;
    }
    const bool forward = !(q.loopType == LoopType::Yoyo && q.loop % 2 == 1);
    // Time left over after a pass carries into the next: at position 0.8 of 1 with dt 0.5, the
    // first turn uses 0.2 and the second plays 0.3 of the following loop.
    const float room = forward ? q.duration - q.position : q.position;
    const float d = std::min(remaining, room);
    const float to = forward ? q.position + d : q.position - d;
    const bool inclusive = forward && q.fresh;
    q.fresh = false;
    if (!Sweep(index, q.position, to, inclusive)) return;
    q.position = to;
    remaining -= d;
    if (d < room) return;
    ++q.loop;
    if (!q.Endless() && q.loop >= q.loops) {
      FinishSequence(index);
      return;
    }
    if (q.loopType == LoopType::Restart) {
      q.position = 0.f;
      // The rewind waits for the next turn of the loop. If the step ends exactly here, the end
      // values stay in place until the next Step. A yoyo needs neither reset, as its next pass
      // starts where this one stopped.
      q.rewind = true;
    }
    q.fresh = true;
    if (remaining <= 0.f) return;
  }
}

void TweenPool::FinishSequence(uint32_t index) {
  SequenceData& q = sequences_[index];
  MarkSequenceDead(index);
  auto onComplete = std::move(q.onComplete);
  if (onComplete) onComplete();
}

void TweenPool::KillSequence(uint32_t index, bool complete) {
  if (index >= sequences_.size() || sequences_[index].state != SlotState::Live) return;
  Busy busy(*this);
  if (!complete) {
    MarkSequenceDead(index);
    return;
  }
  SequenceData& q = sequences_[index];
  if (q.completing) return;
  q.completing = true;
  // Play to the end of the current pass, then to where the last loop would leave things.
  const bool forward = !(q.loopType == LoopType::Yoyo && q.loop % 2 == 1);
  const float passEnd = forward ? q.duration : 0.f;
  // An even number of yoyo loops finishes back at 0. With 2 loops killed in the first pass, the
  // sequence sweeps to the end and then back to 0; with 3 loops killed in the second, to 0 and
  // then forward to the end.
  const bool endsAtStart = q.loopType == LoopType::Yoyo && !q.Endless() && q.loops % 2 == 0;
  const float finalPosition = endsAtStart ? 0.f : q.duration;
  if (!Sweep(index, q.position, passEnd, forward && q.fresh)) return;
  if (passEnd != finalPosition && !Sweep(index, passEnd, finalPosition, false)) return;
  FinishSequence(index);
}

void TweenPool::MarkSequenceDead(uint32_t index) {
  SequenceData& q = sequences_[index];
  if (q.state != SlotState::Live) return;
  // Without this guard the first MarkTweenDead below could release this sequence while its items
  // are still being walked.
  Busy busy(*this);
  q.state = SlotState::Dead;
  --liveSequences_;
  deadSequences_.push_back(index);
  for (const SequenceItem& item : q.items)
    if (!item.callback && LiveTween(item.tween, item.generation)) MarkTweenDead(item.tween);
}

void TweenPool::Step(float dt, float timeScale) {
  Busy busy(*this);
  // Child tweens are dropped from the list because their sequence now steps them. The generation
  // check removes entries whose slot has since been reused.
  std::erase_if(runnables_, [this](const Runnable& r) {
    if (r.sequence) return LiveSequence(r.index, r.generation) == nullptr;
    const TweenData* d = LiveTween(r.index, r.generation);
    return d == nullptr || d->inSequence;
  });
  const float scaled = dt * timeScale;
  // Index loop over the count at entry: what callbacks create starts on the next Step.
  const size_t count = runnables_.size();
  for (size_t k = 0; k < count; ++k) {
    // Copied because a callback may add to runnables_ and move its elements.
    const Runnable r = runnables_[k];
    if (r.sequence) {
      if (SequenceData* q = LiveSequence(r.index, r.generation); q && !q->paused)
        StepSequence(r.index, q->ignoreTimeScale ? dt : scaled);
    } else if (TweenData* d = LiveTween(r.index, r.generation); d && !d->paused && !d->inSequence) {
      StepTween(r.index, d->ignoreTimeScale ? dt : scaled);
    }
  }
}

int TweenPool::KillByTarget(const void* target, bool complete) {
  // Null is the key of tweens without a target, so matching it would kill unrelated ones.
  if (!target) return 0;
  Busy busy(*this);
  int killed = 0;
  // Slots past the highest ever used are free; the bounds are read again as kills may add tweens.
  for (size_t i = 0; i < tweensUsed_; ++i) {
    // Child tweens match too. Their sequence carries on without them, as Sweep skips items that
    // are no longer live.
    if (tweens_[i].state == SlotState::Live && tweens_[i].target == target) {
      KillTween(static_cast<uint32_t>(i), complete);
      ++killed;
    }
  }
  for (size_t i = 0; i < sequencesUsed_; ++i) {
    if (sequences_[i].state == SlotState::Live && sequences_[i].target == target) {
      KillSequence(static_cast<uint32_t>(i), complete);
      ++killed;
    }
  }
  return killed;
}

void TweenPool::KillAll() {
  // Nothing is completed: values stay where they are and onComplete does not run. The guard holds
  // back the release until both loops are done.
  Busy busy(*this);
  for (size_t i = 0; i < sequencesUsed_; ++i) MarkSequenceDead(static_cast<uint32_t>(i));
  for (size_t i = 0; i < tweensUsed_; ++i) MarkTweenDead(static_cast<uint32_t>(i));
}

void TweenPool::ReleaseDead() {
  // Clearing a slot destroys captured state, which may kill more; loop until quiet.  The busy
  // count is raised by hand: a Busy guard would call back in here when it ends.
  ++busy_;
  while (!deadTweens_.empty() || !deadSequences_.empty()) {
    // The list is taken out first, because destroying the old contents may add new dead slots
    // while this loop runs.
    auto tweens = std::move(deadTweens_);
    deadTweens_.clear();
    for (uint32_t i : tweens) {
      TweenData& d = tweens_[i];
      TweenData fresh;
      // The generation survives the reset, so the next use of the slot gets a higher number and
      // old handles do not match it.
      fresh.generation = d.generation;
      std::swap(d, fresh);  // `fresh` now holds the old contents and dies at scope end
      freeTweens_.push_back(i);
    }
    auto sequences = std::move(deadSequences_);
    deadSequences_.clear();
    for (uint32_t i : sequences) {
      SequenceData& q = sequences_[i];
      SequenceData fresh;
      fresh.generation = q.generation;
      std::swap(q, fresh);
      freeSequences_.push_back(i);
    }
  }
  --busy_;
}

}  // namespace pawlish
