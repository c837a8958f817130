#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace pawlish {

// SDL_mixer on the default output.  Without a usable device it says so in one log line and
// stays silent: every call still answers, none fails.
class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int CHANNELS = 32;

  explicit SdlAudioDevice(std::filesystem::path contentDir);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Silent() const { return !open_; }

  bool LoadClip(const std::string& path) override;
  int PlayEffect(const std::string& path, float volume = 1.f, bool loop = false) override;
  void StopEffect(int id) override;
  void PauseEffect(int id) override;
  void ResumeEffect(int id) override;
  void SetEffectVolume(int id, float volume) override;
  bool IsPlaying(int id) const override;
  void StopAllEffects() override;

  void PlayMusic(const std::string& path, float fadeInSeconds = 0.f, bool loop = true) override;
  void StopMusic(float fadeOutSeconds = 0.f) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }

 private:
  // The channel of a live play, or -1.
  int ChannelOf(int id) const;
  Mix_Chunk* Clip(const std::string& path);
  std::string Resolve(const std::string& path) const;
  bool Failed(const std::string& path, const std::string& why);
  int Level(float volume) const;

  std::filesystem::path contentDir_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> clips_;
  std::unordered_map<std::string, Mix_Music*> music_;
  std::unordered_set<std::string> failed_;  // said once each
  std::vector<uint32_t> serials_;           // per channel: the play it holds
  std::vector<float> volumes_;              // per channel
  uint32_t nextSerial_ = 1;
  float musicVolume_ = 1.f;
  bool muted_ = false;
};

}  // namespace pawlish
