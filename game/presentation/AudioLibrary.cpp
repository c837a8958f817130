/*
 * Builds the default clip table from the names of the SoundKey enum and finds a key's clip by
 * searching it in order.
 */
#include "game/presentation/AudioLibrary.h"

namespace pawlish {

AudioLibrary AudioLibrary::Default() {
  AudioLibrary library;
  for (const auto& entry : EnumTable<SoundKey>::entries)
    library.audioClips.push_back({entry.value, "audio/" + std::string(entry.name) + ".ogg"});
  return library;
}

std::string AudioLibrary::GetAudioClipByKey(SoundKey key) const {
  for (const auto& element : audioClips)
    if (element.key == key) return element.clip;
  return {};
}

}  // namespace pawlish
