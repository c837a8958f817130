#pragma once
#include <string>
#include <vector>

#include "engine/anim/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/base/AudioService.h"
#include "game/core/Enums.h"
#include "game/presentation/AudioLibrary.h"
#include "game/presentation/StationSoundSync.h"

namespace pawlish {

class AudioDevice;

// The game's two global players: one-shot effects by key and the music, which fades between the
// menu and the in-level track.  The game's sound service: it registers with the Game when made.
// The music player's state is kept for the tests and the driver; without an audio device the
// game runs silently.
class AudioManager : public Component, public AudioService {
 public:
  enum class MusicState : int { None = 0, Menu = 1, Game = 2 };
  static constexpr float FADE_STEP_SECONDS = 0.1f;

  void Awake() override;
  void Start() override;
  void LateUpdate(float dt) override;
  void OnDestroy() override;

  void PlayAudio(SoundKey audioClipKey) override;
  void PlayAudio(SoundKey soundKey, float delay) override;
  // Stops every effect still playing on the one-shot player.
  void StopNonLoopedSound() override;
  void MuteMusic(bool value);
  void UpdateMusic(MusicState musicState);
  std::string GetAudioClipFromLibraryByKey(SoundKey key) const override { return audioLibrary.GetAudioClipByKey(key); }
  // Sent to the background: the music pauses.  Back: it starts over with a fade-in.
  void OnApplicationPause(bool paused);

  size_t PendingDelayedSounds() const;
  bool MusicPlaying() const { return musicPlaying; }

  AudioLibrary audioLibrary = AudioLibrary::Default();
  std::string mainMenuMusic = "audio/music_menu.ogg";
  std::string inGameMusic = "audio/music_game.ogg";
  bool musicIsFading = false;
  MusicState currentMusicState = MusicState::None;
  bool musicMuted = false;

  // The music player: its clip, whether it plays, and its volume (0…1) before the mute.
  std::string musicClip;
  bool musicPlaying = false;
  float musicVolume = 1.0f;

  int nonLoopedStops = 0;

 private:
  void PlayAudioClipByKey(SoundKey key);
  void StartFadeIn();
  void StartFadeOut();
  void StopFades();
  void PlayMusicFromStart();
  void PauseMusic();
  void SetMusicVolume(float volume);
  AudioDevice* Device();

  std::vector<int> nonLoopedPlays_;
  std::vector<RoutineHandle> fades_;
  std::vector<RoutineHandle> delayedSounds_;
  StationSoundSync stations_;
  bool silenceReported_ = false;
};

}  // namespace pawlish
