/*
 * Plays effects by key, runs the music with its fades and keeps the station sounds in step with
 * the scene. UpdateMusic chooses a clip and starts a fade, a scheduler routine that moves
 * musicVolume in tenths and starts or stops the music itself. A new fade first stops the old one,
 * so two never pull at the volume together. Without an audio device the state still advances and
 * only the device calls are left out.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/base/Game.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// A routine that calls `tick` once every FADE_STEP_SECONDS of frame time, at most once a frame,
// until it returns false.
Routine EveryFadeStep(std::function<bool()> tick) {
  float elapsed = 0.0f;
  return [elapsed, tick = std::move(tick)](float dt) mutable {
    // The test comes before dt is added, so the first tick waits for a full step of earlier
    // frames. Resetting to 0 drops any surplus: a long frame stretches the fade instead of making
    // the volume jump.
    if (elapsed >= AudioManager::FADE_STEP_SECONDS) {
      elapsed = 0.0f;
      if (!tick()) return false;
    }
    elapsed += dt;
    return true;
  };
}

}  // namespace

AudioDevice* AudioManager::Device() {
  // Looked up on each call, so the result can change during a run and every caller has to allow
  // for null.
  AudioDevice* device = Game::HasCurrent() ? Game::Current().FindSingleton<AudioDevice>() : nullptr;
  if (!device && !silenceReported_) {
    silenceReported_ = true;
    Log::Info("AudioManager: no audio device, the game runs silently");
  }
  return device;
}

void AudioManager::Awake() { Game::Current().SetAudio(this); }

void AudioManager::Start() { MuteMusic(PlayerData::Instance().MusicOff()); }

void AudioManager::LateUpdate(float) { stations_.Sync(GetScene().Root(), Device()); }

void AudioManager::OnDestroy() {
  StopFades();
  if (!Game::HasCurrent()) return;
  // Another manager may have registered itself since, and its entry must stay.
  if (Game::Current().Audio() == this) Game::Current().SetAudio(nullptr);
  for (RoutineHandle h : delayedSounds_) Game::Current().GetScheduler().Stop(h);
  delayedSounds_.clear();
  stations_.StopAll(Game::Current().FindSingleton<AudioDevice>());
}

void AudioManager::PlayAudio(SoundKey audioClipKey) {
  if (PlayerData::Instance().SoundsOff()) return;
  PlayAudioClipByKey(audioClipKey);
}

void AudioManager::PlayAudio(SoundKey soundKey, float delay) {
  const Ref<AudioManager> self(this);
  Scheduler& scheduler = Game::Current().GetScheduler();
  // Forgets delays that have finished, so the list does not grow with every delayed sound.
  std::erase_if(delayedSounds_, [&](RoutineHandle h) { return !scheduler.IsRunning(h); });
  delayedSounds_.push_back(scheduler.Delay(delay, [self, soundKey] {
    // The sound setting is read when the delay ends, not when it is asked for, and the Ref covers
    // a manager destroyed in between.
    if (self) self->PlayAudio(soundKey);
  }));
}

size_t AudioManager::PendingDelayedSounds() const {
  if (!Game::HasCurrent()) return 0;
  const Scheduler& scheduler = Game::Current().GetScheduler();
  return std::count_if(delayedSounds_.begin(), delayedSounds_.end(), [&](RoutineHandle h) { return scheduler.IsRunning(h); });
}

void AudioManager::PlayAudioClipByKey(SoundKey key) {
  const std::string clip = GetAudioClipFromLibraryByKey(key);
  if (clip.empty()) {
    Log::Warning(std::string("AudioManager: no clip for ") + ToString(key));
    return;
  }
  // Comes before the device check, so listeners are told in a silent run too, but not for a key
  // without a clip.
  onSoundPlayed(key);
  AudioDevice* device = Device();
  if (!device) return;
  // Drops the ids of ended plays, so StopNonLoopedSound deals only with recent ones.
  std::erase_if(nonLoopedPlays_, [device](int id) { return !device->IsPlaying(id); });
  const int id = device->PlayEffect(clip);
  if (id != AudioDevice::NO_CHANNEL) nonLoopedPlays_.push_back(id);
}

void AudioManager::StopNonLoopedSound() {
  ++nonLoopedStops;
  if (AudioDevice* device = Device())
    for (int id : nonLoopedPlays_) device->StopEffect(id);
  nonLoopedPlays_.clear();
}

void AudioManager::MuteMusic(bool value) {
  musicMuted = value;
  // Sends the unchanged volume again, now as 0 or at its real level. Because musicVolume is kept
  // apart from the mute, a fade goes on while muted and unmuting joins it where it stands.
  SetMusicVolume(musicVolume);
}

void AudioManager::UpdateMusic(MusicState musicState) {
  // Asking for the current state again must not restart the clip or its fade.
  if (musicState == currentMusicState) return;
  currentMusicState = musicState;
  switch (musicState) {
    case MusicState::None:
      StartFadeOut();
      break;
    case MusicState::Menu:
      // The fade-in stops a fade-out still running; left alone it would pause the menu music
      // again once it reached silence.
      musicClip = mainMenuMusic;
      StartFadeIn();
      break;
    case MusicState::Game: {
      Scheduler& scheduler = Game::Current().GetScheduler();
      // Sounds still waiting from before the switch are cancelled, so they do not go off during
      // the game.
      for (RoutineHandle h : delayedSounds_) scheduler.Stop(h);
      delayedSounds_.clear();
      musicClip = inGameMusic;
      StartFadeIn();
      break;
    }
  }
}

void AudioManager::OnApplicationPause(bool paused) {
  if (paused) {
    PauseMusic();
    return;
  }
  // PauseMusic stopped the clip, so it comes back from its beginning, rising from silence.
  StartFadeIn();
}

void AudioManager::StopFades() {
  if (Game::HasCurrent())
    for (RoutineHandle h : fades_) Game::Current().GetScheduler().Stop(h);
  fades_.clear();
  musicIsFading = false;
}

void AudioManager::StartFadeIn() {
  StopFades();
  const Ref<AudioManager> self(this);
  bool started = false;
  int tenths = 0;  // counted in whole steps so the last one lands on exactly 1
  fades_.push_back(Game::Current().GetScheduler().Start(EveryFadeStep([self, started, tenths]() mutable {
    if (!self) return false;
    // The first tick only sets silence and starts the clip. The next ten raise the volume through
    // 0.1, 0.2 and so on to 1, which makes eleven ticks in all.
    if (!started) {
      started = true;
      self->SetMusicVolume(0.0f);
      self->PlayMusicFromStart();
      return true;
    }
    tenths = std::min(10, tenths + 1);
    self->SetMusicVolume(tenths / 10.0f);
    return tenths < 10;
  })));
}

void AudioManager::StartFadeOut() {
  StopFades();
  musicIsFading = true;
  const Ref<AudioManager> self(this);
  // Starts from the present volume, rounded to the nearest tenth, so that breaking off a fade-in
  // causes no jump: at 0.3 this gives 3, and silence follows after three ticks.
  int tenths = static_cast<int>(musicVolume * 10.0f + 0.5f);
  fades_.push_back(Game::Current().GetScheduler().Start(EveryFadeStep([self, tenths]() mutable {
    if (!self) return false;
    tenths = std::max(0, tenths - 1);
    self->SetMusicVolume(tenths / 10.0f);
    if (tenths > 0) return true;
    // The clip is stopped only once it is silent, so no cut is heard.
    self->PauseMusic();
    self->musicIsFading = false;
    return false;
  })));
}

void AudioManager::PlayMusicFromStart() {
  if (musicClip.empty()) return;
  musicPlaying = true;
  if (AudioDevice* device = Device()) {
    device->PlayMusic(musicClip);
    // The volume is sent again after the clip starts, so that a muted player does not hear it.
    device->SetMusicVolume(musicMuted ? 0.0f : musicVolume);
  }
}

void AudioManager::PauseMusic() {
  musicPlaying = false;
  if (AudioDevice* device = Device()) device->StopMusic();
}

void AudioManager::SetMusicVolume(float volume) {
  musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* device = Device()) device->SetMusicVolume(musicMuted ? 0.0f : musicVolume);
}

}  // namespace pawlish
