/*
 * Plays effects and music through SDL_mixer, loading each file on first use and keeping it until
 * destruction. A play's id packs its channel with a serial number, and later calls on that id go
 * through ChannelOf, which drops ids whose play has ended or whose channel was taken over. Wanted
 * volumes are stored apart from what the mixer is given, so muting can be undone. When the
 * constructor can't open the output, open_ stays false and calls return before reaching the mixer.
 */
#include "engine/audio_sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace pawlish {

namespace {

constexpr int CHANNEL_BITS = 8;  // ids: serial << 8 | channel
static_assert(SdlAudioDevice::CHANNELS <= (1 << CHANNEL_BITS));

// Rounds to the nearest millisecond, so 0.25 gives 250; negative times become 0.
int Milliseconds(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 1000.f))); }

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); the game is silent");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: no audio device (") + Mix_GetError() + "); the game is silent");
    // Undoes the steps that succeeded, in reverse, because the destructor returns early while
    // open_ is false.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(CHANNELS);
  serials_.assign(CHANNELS, 0);
  volumes_.assign(CHANNELS, 1.f);
  if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::strcmp(driver, "dummy") == 0)
    Log::Info("audio: the dummy driver is in use; sounds play without being heard");
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!open_) return;
  // Playback stops first because the mixer reads from the chunks and music freed next; both are
  // freed while the mixer is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : clips_) Mix_FreeChunk(chunk);
  for (auto& [path, music] : music_) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::Resolve(const std::string& path) const {
  std::filesystem::path p(path);
  return (p.is_relative() ? contentDir_ / p : p).string();
}

bool SdlAudioDevice::Failed(const std::string& path, const std::string& why) {
  // insert reports true only for a new path, so repeated failures log once.
  if (failed_.insert(path).second) Log::Warning("audio: cannot play " + path + ": " + why);
  return false;
}

int SdlAudioDevice::Level(float volume) const {
  // Scales 0…1 to the mixer's integer range, where the maximum is 128: 0.5 becomes 64. Muting
  // gives 0 here without touching the stored volume.
  return muted_ ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& path) {
  if (!open_ || path.empty()) return nullptr;
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  // A path that failed before isn't read from disk again.
  if (failed_.count(path)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(Resolve(path).c_str());
  if (!chunk) {
    Failed(path, Mix_GetError());
    return nullptr;
  }
  clips_[path] = chunk;
  return chunk;
}

bool SdlAudioDevice::LoadClip(const std::string& path) { return Clip(path) != nullptr; }

int SdlAudioDevice::ChannelOf(int id) const {
  if (!open_ || id <= 0) return -1;
  // Splits the id again: 773 is channel 5 (773 & 255) with serial 3 (773 >> 8). A later play on
  // channel 5 stores another serial, so 773 no longer matches.
  const int channel = id & ((1 << CHANNEL_BITS) - 1);
  const uint32_t serial = static_cast<uint32_t>(id) >> CHANNEL_BITS;
  if (channel >= static_cast<int>(serials_.size()) || serials_[channel] != serial) return -1;
  // The serial stays after a sound ends, so the mixer must confirm it; paused channels still count
  // as playing.
  return Mix_Playing(channel) ? channel : -1;
}

int SdlAudioDevice::PlayEffect(const std::string& path, float volume, bool loop) {
  Mix_Chunk* chunk = Clip(path);
  if (!chunk) return NO_CHANNEL;
  // The last argument counts extra repeats: 0 plays once, -1 loops endlessly.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(serials_.size())) return NO_CHANNEL;  // all channels busy
  volumes_[channel] = std::clamp(volume, 0.f, 1.f);
  // A mixer channel keeps the volume of its previous play, so it is set anew for each one.
  Mix_Volume(channel, Level(volumes_[channel]));
  // Serials wrap inside the bits an int id leaves them; 0 never names a play.
  if (++nextSerial_ >= (1u << (31 - CHANNEL_BITS))) nextSerial_ = 1;
  serials_[channel] = nextSerial_;
  return static_cast<int>((nextSerial_ << CHANNEL_BITS) | static_cast<uint32_t>(channel));
}

void SdlAudioDevice::StopEffect(int id) {
  if (int channel = ChannelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioDevice::PauseEffect(int id) {
  if (int channel = ChannelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::ResumeEffect(int id) {
  if (int channel = ChannelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioDevice::SetEffectVolume(int id, float volume) {
  if (int channel = ChannelOf(id); channel >= 0) {
    volumes_[channel] = std::clamp(volume, 0.f, 1.f);
    Mix_Volume(channel, Level(volumes_[channel]));
  }
}

bool SdlAudioDevice::IsPlaying(int id) const { return ChannelOf(id) >= 0; }

void SdlAudioDevice::StopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::PlayMusic(const std::string& path, float fadeInSeconds, bool loop) {
  if (!open_ || path.empty()) return;
  Mix_Music* music = nullptr;
  // The cache is looked up before failed_, so music that loaded but failed to start is tried again
  // on the next call.
  if (auto it = music_.find(path); it != music_.end()) {
    music = it->second;
  } else if (!failed_.count(path)) {
    music = Mix_LoadMUS(Resolve(path).c_str());
    if (music)
      music_[path] = music;
    else
      Failed(path, Mix_GetError());
  }
  if (!music) return;
  Mix_VolumeMusic(Level(musicVolume_));
  // Here the count is of whole plays, so 1 means once, unlike the 0 used for effects.
  if (Mix_FadeInMusic(music, loop ? -1 : 1, Milliseconds(fadeInSeconds)) != 0) Failed(path, Mix_GetError());
}

void SdlAudioDevice::StopMusic(float fadeOutSeconds) {
  if (!open_) return;
  const int ms = Milliseconds(fadeOutSeconds);
  // Halts at once when the fade rounds to 0 ms or the mixer reports that no fade was begun.
  if (ms == 0 || Mix_FadeOutMusic(ms) == 0) Mix_HaltMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  if (open_) Mix_VolumeMusic(Level(musicVolume_));
}

void SdlAudioDevice::SetMuted(bool muted) {
  // Set before the levels are recomputed, since Level reads it, and kept even without a device so
  // Muted still answers.
  muted_ = muted;
  if (!open_) return;
  for (int channel = 0; channel < static_cast<int>(volumes_.size()); ++channel) Mix_Volume(channel, Level(volumes_[channel]));
  Mix_VolumeMusic(Level(musicVolume_));
}

}  // namespace pawlish
