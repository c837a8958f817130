#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Callback.h"

namespace pawlish {

class AnimationState;

// One animation played on a track: current, queued, or fading out after being replaced.
class TrackEntry {
 public:
  // Raised for this entry, before the state's own callbacks of the same kind.
  Callback<TrackEntry&> onStart, onEnd, onComplete;
  Callback<TrackEntry&, const std::string&> onEvent;

  const SkeletonClip& Animation() const { return *clip_; }
  const std::string& Name() const { return clip_->name; }
  int TrackIndex() const { return track_; }
  bool Loop() const { return loop_; }
  float Delay() const { return delay_; }
  // Seconds of this entry's own time since it became current.
  float TrackTime() const { return trackTime_; }
  // Where in the animation it is: wrapped for a loop, held at the end once played through.
  float AnimationTime() const;
  // At least one pass played through.
  bool Completed() const { return passes_ > 0; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  // Crossfade from the entry it replaced; set from the mixes when it starts, changeable after.
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds < 0.f ? 0.f : seconds; }
  float MixTime() const { return mixTime_; }

 private:
  friend class AnimationState;

  const SkeletonClip* clip_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  float delay_ = 0.f;
  float due_ = -1.f;  // queued: start time in the previous entry's track time, once known
  float trackTime_ = 0.f;
  float timeScale_ = 1.f;
  float mixDuration_ = 0.f;
  float mixTime_ = 0.f;
  int passes_ = 0;
  bool fresh_ = true;  // keys at the very start are still due
  std::shared_ptr<TrackEntry> mixingFrom_;
};

// Plays animations of one SkeletonData on numbered tracks; higher tracks override the keyed
// values of lower ones.  Notifications, each raised on the entry and then on the state:
//   "start"    an entry becomes current (SetAnimation, or a queued entry whose time has come);
//   "event"    an event key is passed;
//   "complete" an entry plays through one pass: once for a one-shot, at every loop for a loop;
//   "end"      an entry stops being current: replaced, cleared, or followed by a queued one.
// Within one Update, tracks go in index order; per track the current entry's events and
// completes come in time order (an event keyed at the very end before the complete), then, if a
// queued entry takes over, "end" of the old one and "start" of the new one, then the new
// entry's keys in the time left.  SetAnimation raises "end" of the replaced entry, then "start".
// Notifications are raised once the call has brought the state up to date; ones caused by a
// listener follow the notification being raised, first in first out.  An ended entry raises
// nothing more; queued entries that never started raise nothing.
class AnimationState {
 public:
  static constexpr int MAX_TRACKS = 8;

  Callback<TrackEntry&> onStart, onEnd, onComplete;
  Callback<TrackEntry&, const std::string&> onEvent;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

  // Clears the tracks (raising "end") and plays animations of `data` from now on.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData& Data() const { return *data_; }

  // Replaces the track's current entry (crossfading over the mix duration) and drops its queue.
  // An unknown name or track logs a warning, changes nothing and returns null.  The returned
  // entry stays valid at least until the next Update, or until 32 more entries have ended.
  TrackEntry* SetAnimation(int track, const std::string& animationName, bool loop);
  // Queues after the track's last entry.  delay > 0: that many seconds after the entry before
  // it started; delay <= 0: when the entry before it completes its pass, moved by delay.  On an
  // empty track, delay <= 0 starts it at once.
  TrackEntry* AddAnimation(int track, const std::string& animationName, bool loop, float delay);
  // Every current entry ends (track order); queues are dropped; the pose falls back to setup.
  void ClearTracks();
  void ClearTrack(int track);
  TrackEntry* GetCurrent(int track) const;

  void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
  void SetMix(const std::string& from, const std::string& to, float seconds) { mixes_[{from, to}] = seconds; }
  // Own settings first, then the data's.
  float Mix(const std::string& from, const std::string& to) const;

  void Update(float dt);
  // Poses `skeleton` (of the same data): setup pose, then the tracks in order.
  void Apply(Skeleton& skeleton) const;

 private:
  enum class Kind { Start, Event, End, Complete };
  struct Pending {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    std::string event;
  };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
    float waitTime = 0.f;  // empty track: time the first queued entry has waited
  };

  Track* TrackAt(int track, const char* action);
  std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& animationName, bool loop, const char* action);
  void Replace(Track& track, std::shared_ptr<TrackEntry> entry);
  void End(Track& track);
  void FixDue(Track& track);
  void UpdateTrack(Track& track, float dt);
  // Moves the entry's time to `to`, queueing its events and completes.
  void Advance(const std::shared_ptr<TrackEntry>& entry, float to);
  void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool inclusive);
  void Raise(Kind kind, const std::shared_ptr<TrackEntry>& entry, std::string event = {});
  void Drain();
  SkeletonPose Pose(const TrackEntry& entry, const SkeletonPose& under, const std::vector<SkeletonBonePose>& setup) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::deque<Pending> pending_;
  bool draining_ = false;
  std::vector<std::shared_ptr<TrackEntry>> retired_;  // ended entries, kept until the next Update (bounded)
  float defaultMix_ = -1.f;                            // negative: the data's
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

}  // namespace pawlish
