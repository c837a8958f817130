#pragma once
#include <string>

namespace pawlish {

// Sound output.  Effects play on channels and each play gets its own id, so a stale id never
// touches a later sound that reused the channel.  Clips are OGG or WAV files; relative paths are
// read from the content folder.  Volumes run 0…1.
class AudioDevice {
 public:
  static constexpr int NO_CHANNEL = -1;

  virtual ~AudioDevice() = default;

  // Reads a clip ahead of its first play; false when it cannot be read.
  virtual bool LoadClip(const std::string& path) = 0;
  // The play's id, or NO_CHANNEL when nothing plays.
  virtual int PlayEffect(const std::string& path, float volume = 1.f, bool loop = false) = 0;
  virtual void StopEffect(int id) = 0;
  virtual void PauseEffect(int id) = 0;
  virtual void ResumeEffect(int id) = 0;
  virtual void SetEffectVolume(int id, float volume) = 0;
  // Still sounding, or paused.
  virtual bool IsPlaying(int id) const = 0;
  virtual void StopAllEffects() = 0;

  // The one music stream; a new piece replaces the one playing.
  virtual void PlayMusic(const std::string& path, float fadeInSeconds = 0.f, bool loop = true) = 0;
  virtual void StopMusic(float fadeOutSeconds = 0.f) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;

  // Silences everything without forgetting the volumes.
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

}  // namespace pawlish
