/*
 * Plays a pet noise now and then between the start and the end of a level's play. Follow ties
 * StartPlaying and EndPlaying to the level, Start keeps mute and volume in step with the pause and
 * the sound setting, and Update runs the timer and plays the clips. The last play is remembered in
 * audioSource, so a new noise replaces it and volume changes reach it while it sounds.
 */
#include "game/presentation/AnimalSoundController.h"

#include "engine/audio/AudioDevice.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"
#include "game/level/LevelManager.h"
#include "game/presentation/AudioLibrary.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

AudioDevice* Device() { return Game::HasCurrent() ? Game::Current().FindSingleton<AudioDevice>() : nullptr; }

}  // namespace

void AnimalSoundController::Start() {
  pause_ = Game::Current().onPauseChanged.Subscribe([this](bool paused) {
    mute = paused;
    ApplyVolume();
  });
  sounds_ = PlayerData::Instance().soundsOffStateChange.Subscribe([this](bool) { RefreshVolume(); });
  // Read here as well, so that a pause already in force counts from the start.
  mute = Game::Current().Paused();
  RefreshVolume();
}

void AnimalSoundController::Follow(LevelManager& level) {
  // Drops the subscriptions to a level followed before, which could otherwise still start or stop
  // the noises.
  level_.Clear();
  level_.Add(level.onLevelStarted, [this] { StartPlaying(); });
  level_.Add(level.onSecondChanceStarted, [this] { StartPlaying(); });
  level_.Add(level.onPlayEnded, [this] { EndPlaying(); });
}

void AnimalSoundController::RefreshVolume() {
  volume = PlayerData::Instance().SoundsOff() ? 0.0f : 1.0f;
  ApplyVolume();
}

void AnimalSoundController::ApplyVolume() {
  if (AudioDevice* device = Device(); device && audioSource != AudioDevice::NO_CHANNEL)
    device->SetEffectVolume(audioSource, mute ? 0.0f : volume);
}

void AnimalSoundController::StartPlaying() {
  Random& random = Game::Current().GetRandom();
  currentTime = 0;
  currentAnimalSoundIndex = random.Range(0, static_cast<int>(animaSoundKeys.size()));
  // With the default values the first noise falls due 10 to 15 seconds after the start, and later
  // ones 25 to 30 seconds apart.
  playNextSoundAfter = random.Range(startPlayingAfter, startPlayingAfter + randomOffset);
  levelStarted = true;
}

void AnimalSoundController::EndPlaying() {
  levelStarted = false;
  if (AudioDevice* device = Device(); device && audioSource != AudioDevice::NO_CHANNEL) device->StopEffect(audioSource);
  // Forgetting the id keeps later volume changes away from a play that was stopped.
  audioSource = AudioDevice::NO_CHANNEL;
}

void AnimalSoundController::Update(float dt) {
  if (!levelStarted || Game::Current().Paused() || animaSoundKeys.empty()) return;
  if (currentTime < playNextSoundAfter) {
    currentTime += dt;
    return;
  }
  Random& random = Game::Current().GetRandom();
  currentTime = 0;
  playNextSoundAfter = random.Range(repeatSoundDelay, repeatSoundDelay + randomOffset);
  // The modulo keeps the index inside the list even if the list was shortened after the index was
  // chosen.
  const SoundKey key = animaSoundKeys[currentAnimalSoundIndex % animaSoundKeys.size()];
  onSoundPlayed(key);
  const AudioService* audio = Game::Current().Audio();
  const std::string clip = audio ? audio->GetAudioClipFromLibraryByKey(key) : AudioLibrary::Default().GetAudioClipByKey(key);
  if (AudioDevice* device = Device(); device && !clip.empty()) {
    if (audioSource != AudioDevice::NO_CHANNEL) device->StopEffect(audioSource);
    // A silenced noise is still played, at volume 0, so ApplyVolume can make it heard if sounds
    // come back on before it ends.
    audioSource = device->PlayEffect(clip, mute ? 0.0f : volume);
  }
  // Four times in five the next noise uses the following key, wrapping at the end of the list;
  // otherwise the same key comes again.
  if (random.Value() < 0.8f) currentAnimalSoundIndex = (currentAnimalSoundIndex + 1) % static_cast<int>(animaSoundKeys.size());
}

}  // namespace pawlish
