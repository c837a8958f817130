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
// sources list themselves (StationAudioSource::Live), so a new one is heard on the next frame
// without a walk of the scene.
class StationSoundSync {
 public:
  void Sync(Node& root, AudioDevice* device);
  void StopAll(AudioDevice* device);
  size_t Playing() const { return plays_.size(); }

 private:
  struct Play {
    Ref<StationAudioSource> source;
    int id;
    float volume;
  };
  std::vector<Play> plays_;
};

}  // namespace pawlish
