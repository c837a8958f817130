/*
 * Checks effects, delayed sounds, music fades and station loops against a silent device that
 * records what it is asked to play. Effects are looked up by key, announced through onSoundPlayed
 * and passed to the device, while music follows the state given to UpdateMusic. Fades and delays
 * advance only as the game ticks, so most tests run some time before looking. The fixture keeps
 * announced keys and device plays in separate lists, so a sound that is announced but not played,
 * or the other way round, shows up. The last tests build their own game without the fixture.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/core/Log.h"
#include "game/floor/StationAudioSource.h"

namespace pawlish {
namespace {

using State = AudioManager::MusicState;

class AudioManagerTest : public PresentationFixture {
 protected:
  AudioManagerTest() : audio(Root().AddChild("Audio").AddComponent<AudioManager>()) {
    audio.onSoundPlayed.Subscribe([this](SoundKey key) { played.push_back(key); });
    // Runs one frame before any test body, so the manager has started and read its settings.
    game.Tick(FRAME);
  }

  AudioManager& audio;
  std::vector<SoundKey> played;
};

TEST_F(AudioManagerTest, EffectsPlayByKeyOnlyWhileSoundsAreOnAndOnlyWithAClip) {
  audio.PlayAudio(SoundKey::CoinCollect);
  Player().SetSoundsOff(true);
  audio.PlayAudio(SoundKey::ButtonClick);
  Player().SetSoundsOff(false);
  // Removes the clip of one key; a key without a clip must be neither announced nor sent to the
  // device.
  std::erase_if(audio.audioLibrary.audioClips, [](const auto& e) { return e.key == SoundKey::Timer; });
  audio.PlayAudio(SoundKey::Timer);

  EXPECT_EQ(played, std::vector<SoundKey>{SoundKey::CoinCollect});
  EXPECT_EQ(devicePlays, std::vector<std::string>{"audio/CoinCollect.ogg"});
}

TEST_F(AudioManagerTest, ADelayedSoundChecksTheSoundsSettingWhenItIsDue) {
  // The longer delay is asked for first, so at 0.7 s the order of the due times, not of the calls,
  // decides that only Popup has played.
  audio.PlayAudio(SoundKey::LevelWin, 1.0f);
  audio.PlayAudio(SoundKey::Popup, 0.5f);
  Run(0.7f);
  EXPECT_EQ(played, std::vector<SoundKey>{SoundKey::Popup});

  Player().SetSoundsOff(true);  // switched off while LevelWin waits
  Run(1.0f);
  EXPECT_EQ(played, std::vector<SoundKey>{SoundKey::Popup});
  // A sound held back by the setting still leaves the queue, so it cannot play later when sounds
  // are turned on again.
  EXPECT_EQ(audio.PendingDelayedSounds(), 0u);
}

// A jingle still waiting from an earlier screen must not sound inside a new level, while going to
// the menu lets it finish.
TEST_F(AudioManagerTest, StartingALevelCancelsPendingDelayedSoundsButTheMenuDoesNot) {
  audio.PlayAudio(SoundKey::LevelWin, 0.5f);
  audio.UpdateMusic(State::Menu);
  EXPECT_EQ(audio.PendingDelayedSounds(), 1u);
  audio.UpdateMusic(State::Game);
  EXPECT_EQ(audio.PendingDelayedSounds(), 0u);
  Run(1.0f);
  EXPECT_TRUE(played.empty());
}

// Each row: the states asked for, each followed by its wait in seconds, then two seconds to
// settle; what the music player is left doing.
struct MusicCase {
  const char* name;
  // A short wait, such as 0.3 s, brings the next state while a fade is still running; 1.5 s lets
  // the fade finish first.
  std::vector<std::pair<State, float>> steps;
  std::string music;  // empty: stopped
  float volume;
  // Lets GoogleTest print the row's name in messages instead of its raw bytes.
  friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }
};

class MusicStateTest : public AudioManagerTest, public testing::WithParamInterface<MusicCase> {};

TEST_P(MusicStateTest, EndsWithTheRightTrackAtTheRightVolume) {
  const MusicCase& c = GetParam();
  for (const auto& [state, wait] : c.steps) {
    audio.UpdateMusic(state);
    Run(wait);
  }
  // Long enough for a fade-out and a fade-in to end, so the checks see the settled result.
  Run(2.0f);
  EXPECT_EQ(Null().Music(), c.music);
  // The manager's own view of the music must agree with what the device was left with.
  EXPECT_EQ(audio.MusicPlaying(), !c.music.empty());
  EXPECT_FLOAT_EQ(audio.musicVolume, c.volume);
  EXPECT_FALSE(audio.musicIsFading);
}

// The rows cover plain fades, then state changes that cut into a running fade. In each of them the
// last state asked for must win, both in track and in volume.
INSTANTIATE_TEST_SUITE_P(
    Transitions, MusicStateTest,
    testing::Values(MusicCase{"MenuFadesIn", {{State::Menu, 0.f}}, "audio/music_menu.ogg", 1.f},
                    MusicCase{"GameFadesIn", {{State::Menu, 0.3f}, {State::Game, 0.f}}, "audio/music_game.ogg", 1.f},
                    MusicCase{"NoneFadesOutAndPauses", {{State::Game, 1.5f}, {State::None, 0.f}}, "", 0.f},
                    // A fade-out still running when the menu comes must not silence the menu.
                    MusicCase{"MenuDuringAFadeOut", {{State::Game, 1.5f}, {State::None, 0.3f}, {State::Menu, 0.f}},
                              "audio/music_menu.ogg", 1.f},
                    MusicCase{"GameDuringAFadeOut", {{State::Menu, 1.5f}, {State::None, 0.3f}, {State::Game, 0.f}},
                              "audio/music_game.ogg", 1.f},
                    MusicCase{"NoneDuringAFadeIn", {{State::Menu, 0.5f}, {State::None, 0.f}}, "", 0.f}),
    [](const testing::TestParamInfo<MusicCase>& info) { return info.param.name; });

TEST_F(AudioManagerTest, AskingForTheCurrentStateDoesNotRestartTheMusic) {
  audio.UpdateMusic(State::Menu);
  Run(1.5f);
  // A restart would begin again from silence, and 0.3 s is too short to climb back to full volume,
  // so the checks below would fail.
  audio.UpdateMusic(State::Menu);
  Run(0.3f);
  EXPECT_FLOAT_EQ(audio.musicVolume, 1.f);
  EXPECT_EQ(Null().MusicVolume(), 1.f);
}

TEST_F(AudioManagerTest, TheFadeInStartsSilentAfterATenthAndClimbsInTenths) {
  audio.UpdateMusic(State::Menu);
  // Nothing starts within the call itself; the track begins about a tenth of a second later, at
  // volume 0.
  EXPECT_FALSE(audio.MusicPlaying());
  Run(0.15f);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.f);
  // About 0.65 s in all, which is in the middle of the climb.
  Run(0.5f);
  EXPECT_GT(audio.musicVolume, 0.f);
  EXPECT_LT(audio.musicVolume, 1.f);
}

TEST_F(AudioManagerTest, FocusLossPausesTheMusicAndReturnRestartsItWithAFadeInEvenAfterAFadeOut) {
  audio.UpdateMusic(State::Menu);
  Run(1.5f);
  audio.OnApplicationPause(true);
  EXPECT_FALSE(audio.MusicPlaying());
  EXPECT_EQ(Null().Music(), "");
  audio.OnApplicationPause(false);
  Run(0.15f);
  EXPECT_EQ(Null().Music(), "audio/music_menu.ogg");
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.f);

  // Lets the fade-out end and stop the music first. The return of focus then has to start it
  // again, although the state asked for last was None.
  audio.UpdateMusic(State::None);
  Run(2.0f);
  ASSERT_FALSE(audio.MusicPlaying());
  audio.OnApplicationPause(true);
  audio.OnApplicationPause(false);
  Run(2.0f);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume, 1.f);
}

TEST_F(AudioManagerTest, SwitchedOffMusicStaysSilentThroughFadesAndKeepsItsVolume) {
  audio.MuteMusic(true);
  audio.UpdateMusic(State::Menu);
  Run(1.5f);
  EXPECT_TRUE(audio.MusicPlaying());
  // The fade level and the volume sent to the device are separate: muting holds the device at 0
  // while the fade climbs to 1 as usual. Unmuting can then use the finished level at once, without
  // a new fade.
  EXPECT_FLOAT_EQ(audio.musicVolume, 1.f);
  EXPECT_EQ(Null().MusicVolume(), 0.f);
  audio.MuteMusic(false);
  EXPECT_EQ(Null().MusicVolume(), 1.f);
}

TEST_F(AudioManagerTest, TheMusicSwitchIsReadFromTheSaveRecordAtStart) {
  Player().SetMusicOff(true);
  // The fixture's manager has already started, so a second one, made after the setting was saved,
  // shows what is read at the start.
  AudioManager& second = Root().AddChild("Second").AddComponent<AudioManager>();
  game.Tick(FRAME);
  EXPECT_TRUE(second.musicMuted);
}

TEST_F(AudioManagerTest, StopNonLoopedSoundStopsTheEffectsButNotTheStationLoops) {
  StationAudioSource& bath = Root().AddChild("Bath").AddComponent<StationAudioSource>();
  bath.clip = "audio/loop_bath.ogg";
  bath.Play();
  game.Tick(FRAME);  // a new station is heard on the next frame
  audio.PlayAudio(SoundKey::ProcessComplete);
  audio.PlayAudio(SoundKey::LevelWin);
  // The station loop and two one-shot effects.
  ASSERT_EQ(Null().Effects().size(), 3u);

  audio.StopNonLoopedSound();
  ASSERT_EQ(Null().Effects().size(), 1u);
  EXPECT_EQ(Null().Effects().begin()->second.path, "audio/loop_bath.ogg");
  EXPECT_TRUE(Null().Effects().begin()->second.loop);
}

TEST_F(AudioManagerTest, ALongRunTellsEveryPlayAndTheSilentDeviceEndsOldOneShotsNotLoops) {
  StationAudioSource& bath = Root().AddChild("Bath").AddComponent<StationAudioSource>();
  bath.clip = "audio/loop_bath.ogg";
  bath.Play();
  game.Tick(FRAME);
  // Far more sounds than the silent device keeps at a time, so it has to drop old ones again and
  // again.
  const size_t plays = 5000;
  for (size_t i = 0; i < plays; ++i) audio.PlayAudio(i + 1 == plays ? SoundKey::LevelWin : SoundKey::CoinCollect);

  EXPECT_EQ(played.size(), plays);
  EXPECT_EQ(played.back(), SoundKey::LevelWin);
  // The list of plays is complete even though the device holds only a limited number of effects.
  EXPECT_EQ(devicePlays.size(), plays + 1);  // and the bath loop
  EXPECT_EQ(Null().Effects().size(), static_cast<size_t>(NullAudioDevice::CHANNELS));
  // The bath loop is the oldest effect of all, so it would go first if age alone decided.
  EXPECT_EQ(std::count_if(Null().Effects().begin(), Null().Effects().end(), [](const auto& e) { return e.second.loop; }), 1);
  // The entries are ordered by id, and the last one is the newest sound, so it was not dropped for
  // an older one.
  EXPECT_EQ(Null().Effects().rbegin()->second.path, "audio/LevelWin.ogg");
}

TEST_F(AudioManagerTest, StationLoopsFollowTheirSourcesPauseAndSoundsSetting) {
  StationAudioSource& grooming = Root().AddChild("Grooming").AddComponent<StationAudioSource>();
  grooming.clip = "audio/loop_grooming.ogg";
  game.Tick(FRAME);
  EXPECT_TRUE(Null().Effects().empty());

  grooming.Play();
  game.Tick(FRAME);
  ASSERT_EQ(Null().Effects().size(), 1u);
  // The id is kept to tell a muted loop from one that was stopped and started anew, which would
  // have another id.
  const int id = Null().Effects().begin()->first;

  // Pause and the sounds setting each bring the loop to volume 0 on the next frame, and it keeps
  // its place on the device.
  GameManager::SetPause(true);
  game.Tick(FRAME);
  EXPECT_EQ(Null().Effects().at(id).volume, 0.f);
  GameManager::SetPause(false);
  Player().SetSoundsOff(true);
  game.Tick(FRAME);
  EXPECT_EQ(Null().Effects().at(id).volume, 0.f);
  Player().SetSoundsOff(false);
  game.Tick(FRAME);
  EXPECT_EQ(Null().Effects().at(id).volume, 1.f);
  EXPECT_EQ(Null().Effects().size(), 1u);  // the same loop throughout

  grooming.Stop();
  game.Tick(FRAME);
  EXPECT_TRUE(Null().Effects().empty());
  grooming.Play();
  game.Tick(FRAME);
  // Destroyed while playing and without a Stop: the loop must still end, or it would sound on with
  // no source.
  grooming.GetNode().Destroy();
  game.Tick(FRAME);
  game.Tick(FRAME);
  EXPECT_TRUE(Null().Effects().empty());
}

// The sound service belongs to one game: a second game has none of its own, and the manager
// leaves its game when destroyed.
TEST(AudioManagerService, RegistersWithItsOwnGameAndLeavesItWhenDestroyed) {
  Game game;
  AudioManager& audio = game.GetScene().Root().AddChild("Audio").AddComponent<AudioManager>();
  // No tick has run yet, so the service is there as soon as the component is added.
  EXPECT_EQ(game.Audio(), static_cast<AudioService*>(&audio));
  {
    Game other;
    EXPECT_EQ(other.Audio(), nullptr);
  }
  EXPECT_EQ(game.Audio(), static_cast<AudioService*>(&audio));
  audio.GetNode().Destroy();
  // Destruction takes effect with the tick, and the game must then hold no pointer to the old
  // manager.
  game.Tick(0.05f);
  EXPECT_EQ(game.Audio(), nullptr);
}

// With no device set, music and effects go through their usual steps and only the sound is
// missing. The lack of a device is logged once, not for each call that would need it.
TEST(AudioManagerWithoutDevice, RunsSilentlyWithOneLogLine) {
  Game game;
  Log::Clear();
  AudioManager& audio = game.GetScene().Root().AddChild("Audio").AddComponent<AudioManager>();
  int played = 0;
  audio.onSoundPlayed.Subscribe([&](SoundKey) { ++played; });
  audio.UpdateMusic(AudioManager::MusicState::Menu);
  // 30 steps of 0.05 s make 1.5 s, enough for the menu music to begin.
  for (int i = 0; i < 30; ++i) game.Tick(0.05f);
  audio.PlayAudio(SoundKey::CoinCollect);
  audio.PlayAudio(SoundKey::ButtonClick);
  audio.StopNonLoopedSound();

  const auto lines = Log::Texts();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no audio device") != std::string::npos; }),
            1);
  EXPECT_EQ(played, 2);  // still told, for the driver
  EXPECT_TRUE(audio.MusicPlaying());
}

}  // namespace
}  // namespace pawlish
