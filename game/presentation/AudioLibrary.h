#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

// The authored table from sound key to clip (a path under the content folder).
struct AudioClipDictionaryElement {
  SoundKey key = SoundKey::Timer;
  std::string clip;
};

class AudioLibrary {
 public:
  // Every key to "audio/<Key>.ogg", the clips tools/soundgen makes.
  static AudioLibrary Default();

  // The clip of the first entry with that key; empty when there is none.
  std::string GetAudioClipByKey(SoundKey key) const;

  std::vector<AudioClipDictionaryElement> audioClips;
};

}  // namespace pawlish
