/*
 * Advances the clips playing on each track, crossfades replaced ones and writes the blended result
 * into a skeleton. Update spends the frame's time track by track, starting queued entries as they
 * fall due; Apply then reads the tracks without changing them. Methods that change tracks only
 * record notifications in pending_, and Drain calls the listeners once the tracks are consistent,
 * so a listener may call back into the state. Entries are shared between tracks, fade chains,
 * pending_ and retired_, so one stays alive while a callback or fade needs it.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RecentHistory.h"

namespace pawlish {
namespace {

// Views may set the same animation every frame while frozen; fades never pile up beyond this.
constexpr int MAX_MIX_DEPTH = 4;
// A frame spanning more loops than this skips the rest instead of raising them all.
constexpr int MAX_PASSES_PER_STEP = 1000;
// Ended entries kept for callers' pointers; a state nobody updates (a frozen figure in a hidden
// view, set up again and again) must not keep every one.
constexpr size_t MAX_RETIRED = 64;

}  // namespace

float TrackEntry::AnimationTime() const {
  const float d = clip_->duration;
  // A zero-length clip stays at 0, as fmod by 0 would give NaN. With duration 2 and track time 5,
  // a loop is at 1 and a one-shot holds at 2.
  if (d <= 0.f) return 0.f;
  return loop_ ? std::fmod(trackTime_, d) : std::min(trackTime_, d);
}

// Null data becomes an empty skeleton, so lookups need no null check and simply find nothing.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  ClearTracks();
  data_ = data ? std::move(data) : std::make_shared<const SkeletonData>();
}

AnimationState::Track* AnimationState::TrackAt(int track, const char* action) {
  if (track < 0 || track >= MAX_TRACKS) {
    Log::Warning("Skeleton " + data_->name + ": " + action + " on track " + std::to_string(track) +
                 ", which does not exist");
    return nullptr;
  }
  // Tracks are created on first use. Growing the vector moves them, so a Track pointer must not be
  // held across a later TrackAt call.
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  return &tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& animationName, bool loop,
                                                     const char* action) {
  const SkeletonClip* clip = data_->FindAnimation(animationName);
  if (!clip) {
    Log::Warning("Skeleton " + data_->name + ": " + action + ": no animation \"" + animationName + "\"");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->clip_ = clip;
  entry->track_ = track;
  entry->loop_ = loop;
  return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
  Track* t = TrackAt(track, "SetAnimation");
  if (!t) return nullptr;
  auto entry = NewEntry(track, animationName, loop, "SetAnimation");
  if (!entry) return nullptr;
  t->queue.clear();
  Replace(*t, entry);
  Drain();
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& animationName, bool loop, float delay) {
  Track* t = TrackAt(track, "AddAnimation");
  if (!t) return nullptr;
  auto entry = NewEntry(track, animationName, loop, "AddAnimation");
  if (!entry) return nullptr;
  entry->delay_ = delay;
  if (!t->current && t->queue.empty()) {
    t->waitTime = 0.f;
    if (delay <= 0.f) {
      Replace(*t, entry);
      Drain();
      return entry.get();
    }
  }
  t->queue.push_back(entry);
  FixDue(*t);
  Drain();
  return entry.get();
}

void AnimationState::ClearTracks() {
  for (Track& t : tracks_) End(t);
  Drain();
}

void AnimationState::ClearTrack(int track) {
  if (Track* t = TrackAt(track, "ClearTrack")) End(*t);
  Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current.get();
}

// A pair set in the data still beats SetDefaultMix: with walk to idle at 0.2 in the data and a
// default of 0.5 set here, that pair fades over 0.2.
float AnimationState::Mix(const std::string& from, const std::string& to) const {
  if (auto it = mixes_.find({from, to}); it != mixes_.end()) return it->second;
  if (auto it = data_->mixes.find({from, to}); it != data_->mixes.end()) return it->second;
  return defaultMix_ >= 0.f ? defaultMix_ : data_->defaultMix;
}

void AnimationState::Replace(Track& track, std::shared_ptr<TrackEntry> entry) {
  if (auto old = track.current) {
    entry->mixDuration_ = std::max(0.f, Mix(old->Name(), entry->Name()));
    if (entry->mixDuration_ > 0.f) {
      entry->mixingFrom_ = old;
      TrackEntry* e = old.get();
      // Walks to the deepest entry allowed and cuts below it. With a limit of 4, the new entry
      // fades over at most four older ones, which bounds the recursion in Pose.
      for (int depth = 1; e && depth < MAX_MIX_DEPTH; ++depth) e = e->mixingFrom_.get();
      if (e) e->mixingFrom_.reset();
    }
    Raise(Kind::End, old);
    AppendRecent(retired_, std::move(old), MAX_RETIRED);
  }
  track.current = std::move(entry);
  track.waitTime = 0.f;
  Raise(Kind::Start, track.current);
  FixDue(track);
}

void AnimationState::End(Track& track) {
  track.queue.clear();
  track.waitTime = 0.f;
  if (!track.current) return;
  Raise(Kind::End, track.current);
  AppendRecent(retired_, std::move(track.current), MAX_RETIRED);
  track.current.reset();
}

void AnimationState::FixDue(Track& track) {
  if (!track.current || track.queue.empty()) return;
  TrackEntry& next = *track.queue.front();
  if (next.due_ >= 0.f) return;
  const TrackEntry& prev = *track.current;
  if (next.delay_ > 0.f) {
    next.due_ = next.delay_;
    return;
  }
  const float d = prev.clip_->duration;
  // With duration 2 and a loop in its second pass (passes_ 1), the pass ends at 4, so a delay of
  // -0.5 gives 3.5. A one-shot already played through has no pass end ahead, so its current time
  // is used and delay 0 starts the next entry on the next step.
  float passEnd = prev.trackTime_;
  if (d > 0.f && (prev.loop_ || prev.passes_ == 0)) passEnd = d * static_cast<float>(prev.passes_ + 1);
  next.due_ = std::max(0.f, passEnd + next.delay_);
}

void AnimationState::Update(float dt) {
  retired_.clear();
  if (dt > 0.f)  // time scale 0 freezes everything, queued entries included
    for (Track& t : tracks_) UpdateTrack(t, dt);
  Drain();
}

void AnimationState::UpdateTrack(Track& track, float dt) {
  // Fading entries keep moving but bypass Advance, so they raise nothing. Their own mixTime_
  // stands still, which freezes a nested fade at the weight it had when interrupted.
  if (track.current)
    for (TrackEntry* f = track.current->mixingFrom_.get(); f; f = f->mixingFrom_.get())
      f->trackTime_ += dt * f->timeScale_;

  float remaining = dt;
  // Each pass either ends the step or starts the next queued entry, so the queue bounds it.
  while (true) {
    if (!track.current) {
      if (track.queue.empty()) break;
      auto next = track.queue.front();
      // With a delay of 0.5, 0.4 already waited and a step of 0.2, the entry starts and gets the
      // 0.1 left over.
      track.waitTime += remaining;
      if (track.waitTime < next->delay_) break;
      remaining = track.waitTime - std::max(0.f, next->delay_);
      track.queue.pop_front();
      Replace(track, next);
      continue;
    }
    const float rate = track.current->timeScale_;
    const float target = track.current->trackTime_ + remaining * rate;
    if (track.queue.empty() || !(target >= track.queue.front()->due_)) {
      // Nothing replaces the entry on this path: no copy of its pointer is needed.
      Advance(track.current, target);
      track.current->mixTime_ += remaining;
      break;
    }
    auto current = track.current;  // Replace drops the track's own
    const float due = track.queue.front()->due_;
    // Real seconds needed to reach the due time. At track time 1, due 1.5, rate 2 and 0.4
    // remaining, 0.25 is spent and the next entry gets 0.15. At rate 0 the due time is already
    // reached, so nothing is spent.
    const float spent = rate > 0.f ? std::clamp((due - current->trackTime_) / rate, 0.f, remaining) : 0.f;
    Advance(current, std::max(current->trackTime_, due));
    current->mixTime_ += spent;
    remaining -= spent;
    auto next = track.queue.front();
    track.queue.pop_front();
    Replace(track, next);
  }

  for (TrackEntry* e = track.current.get(); e && e->mixingFrom_; e = e->mixingFrom_.get()) {
    // A completed fade hides whatever lies below it, so the rest of the chain can go.
    if (e->mixTime_ >= e->mixDuration_) {
      e->mixingFrom_.reset();
      break;
    }
  }
}

// passes_ counts finished passes and trackTime_ is not wrapped, so each turn of the loop handles
// one pass's share. From 0.8 to 2.3 with duration 1, it queues keys in (0.8, 1], a complete, keys
// in [0, 1], a complete, then keys in [0, 0.3].
void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float to) {
  TrackEntry& e = *entry;
  float from = e.trackTime_;
  e.trackTime_ = to;
  // Only an entry's first step includes its start point; later steps exclude it, so a key exactly
  // where the last step stopped is not raised twice.
  bool inclusive = e.fresh_;
  e.fresh_ = false;
  const float d = e.clip_->duration;

  if (d <= 0.f) {
    if (inclusive) QueueEvents(entry, 0.f, 0.f, true);
    if (e.loop_ ? (inclusive || to > from) : e.passes_ == 0) {
      ++e.passes_;
      Raise(Kind::Complete, entry);
    }
    return;
  }
  if (!e.loop_) {
    if (e.passes_ > 0) return;  // holding its last pose
    QueueEvents(entry, from, std::min(to, d), inclusive);
    if (to >= d) {
      e.passes_ = 1;
      Raise(Kind::Complete, entry);
    }
    return;
  }
  for (int pass = 0;; ++pass) {
    const float passStart = d * static_cast<float>(e.passes_);
    if (to < passStart + d) {
      QueueEvents(entry, from - passStart, to - passStart, inclusive);
      return;
    }
    if (pass >= MAX_PASSES_PER_STEP) {
      // Jumps to the pass containing `to`, so the next step carries on from there; the skipped
      // passes and this pass's keys so far raise nothing.
      e.passes_ = static_cast<int>(to / d);
      return;
    }
    QueueEvents(entry, from - passStart, d, inclusive);
    ++e.passes_;
    Raise(Kind::Complete, entry);
    from = passStart + d;
    inclusive = true;  // keys at 0 belong to the new pass
  }
}

void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool inclusive) {
  for (const SkeletonEventKey& k : entry->clip_->events) {
    if (k.time > to) break;
    if (k.time > from || (inclusive && k.time >= from)) Raise(Kind::Event, entry, k.name);
  }
}

void AnimationState::Raise(Kind kind, const std::shared_ptr<TrackEntry>& entry, std::string event) {
  pending_.push_back({kind, entry, std::move(event)});
}

void AnimationState::Drain() {
  if (draining_) return;  // the outer drain raises what listeners cause, in order
  draining_ = true;
  while (!pending_.empty()) {
    // Taken off the queue before the listeners run, since they may append to it; p's shared
    // pointer keeps the entry alive meanwhile.
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    TrackEntry& e = *p.entry;
    switch (p.kind) {
      case Kind::Start:
        e.onStart(e);
        onStart(e);
        break;
      case Kind::Event:
        e.onEvent(e, p.event);
        onEvent(e, p.event);
        break;
      case Kind::End:
        e.onEnd(e);
        onEnd(e);
        break;
      case Kind::Complete:
        e.onComplete(e);
        onComplete(e);
        break;
    }
  }
  draining_ = false;
}

// Both sides of a fade start from the same `under`, so a bone keyed only by the old clip eases
// back to what lower tracks gave it. At 0.1 of a 0.4 second fade the new side weighs 0.25; the
// early return also rules out dividing by 0.
SkeletonPose AnimationState::Pose(const TrackEntry& entry, const SkeletonPose& under,
                                  const std::vector<SkeletonBonePose>& setup) const {
  SkeletonPose to = under;
  entry.clip_->Apply(to, setup, entry.AnimationTime());
  if (!entry.mixingFrom_ || entry.mixTime_ >= entry.mixDuration_) return to;
  return SkeletonPose::Mix(Pose(*entry.mixingFrom_, under, setup), to, entry.mixTime_ / entry.mixDuration_);
}

void AnimationState::Apply(Skeleton& skeleton) const {
  auto& bones = skeleton.Bones();
  auto& slots = skeleton.Slots();
  // Timelines index the pose by bone and slot number, so a skeleton of another shape is left
  // untouched.
  if (bones.size() != data_->bones.size() || slots.size() != data_->slots.size()) return;

  std::vector<SkeletonBonePose> setup;
  setup.reserve(bones.size());
  for (const SkeletonBoneData& b : data_->bones) setup.push_back(b.setup);
  SkeletonPose pose;
  pose.bones = setup;
  for (const Skeleton::Slot& s : slots) {
    pose.colors.push_back(s.data->color);
    // Starts from baseAttachment, not last frame's attachment, so a key's effect ends with its
    // clip. The pointers hold until the end because only `attachment` is written.
    pose.attachments.push_back(s.baseAttachment.empty() ? nullptr : &s.baseAttachment);
  }
  for (const Track& t : tracks_)
    if (t.current) pose = Pose(*t.current, pose, setup);

  for (size_t i = 0; i < bones.size(); ++i) bones[i].pose = pose.bones[i];
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i].color = pose.colors[i];
    slots[i].attachment = pose.attachments[i] ? *pose.attachments[i] : std::string();
  }
}

}  // namespace pawlish
