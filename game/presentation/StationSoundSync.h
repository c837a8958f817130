#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace pawlish {

class AudioDevice;
class Node;
class StationAudioSource;

// Plays the stations' working loops on the device as their sources say: a looping effect per
// playing source, at volume 0 while muted, stopped when the source stops or goes away.  The
// sources are looked up in the scene only every RESCAN_SECONDS: stations come with the salon,
// and walking the whole tree is dear (some 400,000 instructions on the shipped scene).
class StationSoundSync {
 public:
  static constexpr float RESCAN_SECONDS = 2.0f;

  void Sync(Node& root, AudioDevice* device, float dt);
  void StopAll(AudioDevice* device);
  size_t Playing() const { return plays_.size(); }

 private:
  struct Play {
    Ref<StationAudioSource> source;
    int id;
    float volume;
  };
  std::vector<Play> plays_;
  std::vector<StationAudioSource*> scan_;
  std::vector<Ref<StationAudioSource>> sources_;
  float sinceScan_ = RESCAN_SECONDS;
};

}  // namespace pawlish
