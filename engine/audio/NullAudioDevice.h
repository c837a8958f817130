#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Callback.h"

namespace pawlish {

// Plays nothing but keeps what would be heard, for tests and the headless driver.  No time
// passes here, so effects never end on their own; like a mixer it has CHANNELS channels, and a
// one-shot effect that finds them all taken ends the oldest one-shot instead.
class NullAudioDevice : public AudioDevice {
 public:
  static constexpr int CHANNELS = 32;

  struct Effect {
    std::string path;
    float volume;
    bool loop;
    bool paused = false;
  };

  bool LoadClip(const std::string& path) override;
  int PlayEffect(const std::string& path, float volume = 1.f, bool loop = false) override;
  void StopEffect(int id) override { effects_.erase(id); }
  void PauseEffect(int id) override;
  void ResumeEffect(int id) override;
  void SetEffectVolume(int id, float volume) override;
  bool IsPlaying(int id) const override { return effects_.count(id) > 0; }
  void StopAllEffects() override { effects_.clear(); }

  void PlayMusic(const std::string& path, float fadeInSeconds = 0.f, bool loop = true) override;
  void StopMusic(float fadeOutSeconds = 0.f) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }
  void SetMuted(bool muted) override { muted_ = muted; }
  bool Muted() const override { return muted_; }

  // Each effect asked for, as it is asked.
  Callback<const std::string&> onEffectPlayed;
  // Effects still playing or paused, by id.
  const std::map<int, Effect>& Effects() const { return effects_; }
  // The music playing; empty when stopped.
  const std::string& Music() const { return music_; }

 private:
  std::map<int, Effect> effects_;
  int nextId_ = 1;
  std::string music_;
  float musicVolume_ = 1.f;
  bool muted_ = false;
};

}  // namespace pawlish
