/*
 * Ties a follow-up action to one animation entry. Play remembers the entry and listens to the
 * figure's shared complete and end events, ignoring those of other entries.
 */
#include "game/presentation/EmotionChain.h"

#include "engine/anim/SkeletonAnimation.h"

namespace pawlish {

bool EmotionChain::Play(SkeletonAnimation& figure, const std::string& animationName, std::function<void()> ended) {
  Cancel();
  if (!figure.HasData() || animationName.empty()) return false;
  TrackEntry* entry = figure.State().SetAnimation(0, animationName, false);
  if (!entry) return false;
  entry_ = entry;
  ended_ = std::move(ended);
  AnimationState& state = figure.State();
  completeSub_ = state.onComplete.Subscribe([this](TrackEntry& e) {
    if (&e != entry_) return;
    // Taken first: the follow-up may start the next animation, which ends this entry.
    auto action = std::move(ended_);
    // Clearing before the action runs matters: the action may call Play on this same chain, and a
    // later Cancel would wipe the new emotion.
    Cancel();
    if (action) action();
  });
  endSub_ = state.onEnd.Subscribe([this](TrackEntry& e) {
    if (&e == entry_) Cancel();
  });
  return true;
}

void EmotionChain::PlayOrSkip(SkeletonAnimation* figure, const std::string& animationName, std::function<void()> ended) {
  // Passes a copy of `ended`, so it can still be called below if Play fails.
  if (figure && Play(*figure, animationName, ended)) return;
  Cancel();
  if (ended) ended();
}

void EmotionChain::Cancel() {
  completeSub_.Reset();
  endSub_.Reset();
  entry_ = nullptr;
  ended_ = nullptr;
}

}  // namespace pawlish
