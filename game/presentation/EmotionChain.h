#pragma once
#include <functional>
#include <string>

#include "engine/core/Callback.h"

namespace pawlish {

class SkeletonAnimation;
class TrackEntry;

// A one-shot emotion on track 0 with its follow-up: `ended` runs once, when the emotion has
// played through.  An emotion replaced before its end drops the follow-up.
class EmotionChain {
 public:
  ~EmotionChain() { Cancel(); }

  // False (and nothing remembered) when the figure cannot play `animationName`.
  bool Play(SkeletonAnimation& figure, const std::string& animationName, std::function<void()> ended);
  // Plays it, or, when the figure (possibly none) cannot, calls `ended` at once: a figure that
  // cannot play an emotion must not hold back what waits for it.
  void PlayOrSkip(SkeletonAnimation* figure, const std::string& animationName, std::function<void()> ended);
  void Cancel();
  bool Running() const { return entry_ != nullptr; }

 private:
  const TrackEntry* entry_ = nullptr;
  std::function<void()> ended_;
  Subscription completeSub_;
  Subscription endSub_;
};

}  // namespace pawlish
