/*
 * Runs the SDL audio device on machines without sound hardware by choosing SDL's driver through
 * the SDL_AUDIODRIVER variable. An unknown driver name gives a device that is silent, while
 * "dummy" gives one that plays without being heard. The variable is set before the device is
 * built, since the driver is picked at that point. Clips come from a temporary folder that the
 * fixture owns and that outlives the device local to each test.
 */
#include "engine/audio_sdl/SdlAudioDevice.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

// A scratch folder with a second of silence as a WAV clip.
class AudioFolder {
 public:
  // The process id keeps test processes running at the same time out of each other's folder.
  AudioFolder() : dir_(std::filesystem::temp_directory_path() / ("pawlish-audio-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    // Mono 16-bit samples take two bytes each, so the second of sound is 44100 bytes.
    const uint32_t rate = 22050, samples = rate, bytes = samples * 2;
    std::ofstream out(dir_ / "hum.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data header and then the samples, 44136 in all.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // Format chunk: 16 bytes of body, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
  }
  ~AudioFolder() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class SdlAudioDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
  }
  // The environment belongs to the whole process, so an unknown driver name left behind would
  // carry over to later tests.
  void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  AudioFolder folder;
};

TEST_F(SdlAudioDeviceTest, WithoutADeviceItSaysSoOnceAndEveryCallIsHarmless) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice audio(folder.Dir());
  EXPECT_TRUE(audio.Silent());
  ASSERT_EQ(Log::Texts().size(), 1u);
  EXPECT_TRUE(Log::Contains("audio: no audio device"));

  EXPECT_FALSE(audio.LoadClip("hum.wav"));
  // Without a device a play returns NO_CHANNEL, and the calls below pass that id on, as a caller
  // that doesn't check it would.
  const int id = audio.PlayEffect("hum.wav", 0.5f, true);
  EXPECT_EQ(id, AudioDevice::NO_CHANNEL);
  EXPECT_FALSE(audio.IsPlaying(id));
  audio.PauseEffect(id);
  audio.ResumeEffect(id);
  audio.SetEffectVolume(id, 0.2f);
  audio.StopEffect(id);
  audio.StopAllEffects();
  audio.PlayMusic("hum.wav", 1.f);
  audio.SetMusicVolume(0.3f);
  audio.StopMusic(0.5f);
  audio.SetMuted(true);
  EXPECT_TRUE(audio.Muted());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f) << "settings are still kept";
  EXPECT_EQ(Log::Texts().size(), 1u) << "one line, not one per call";
}

TEST_F(SdlAudioDeviceTest, EffectIdsNameOnePlayEvenWhenTheChannelIsReused) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice audio(folder.Dir());
  ASSERT_FALSE(audio.Silent());

  // Looping matters: the clip lasts one second and must not end by itself between the checks.
  const int first = audio.PlayEffect("hum.wav", 1.f, true);  // looping: plays until stopped
  ASSERT_NE(first, AudioDevice::NO_CHANNEL);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.PauseEffect(first);
  EXPECT_TRUE(audio.IsPlaying(first)) << "paused still counts";
  audio.ResumeEffect(first);
  audio.StopEffect(first);
  EXPECT_FALSE(audio.IsPlaying(first));

  const int second = audio.PlayEffect("hum.wav", 1.f, true);  // takes the freed channel
  ASSERT_NE(second, AudioDevice::NO_CHANNEL);
  // An id stands for one play, not for a channel, so the calls with the first id below must leave
  // the second sound alone.
  EXPECT_NE(second, first);
  audio.StopEffect(first);  // a stale id
  audio.SetEffectVolume(first, 0.f);
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.StopAllEffects();
  EXPECT_FALSE(audio.IsPlaying(second));

  Log::Clear();
  EXPECT_EQ(audio.PlayEffect("missing.ogg"), AudioDevice::NO_CHANNEL);
  // The second attempt fails in the same way but adds no log line.
  EXPECT_EQ(audio.PlayEffect("missing.ogg"), AudioDevice::NO_CHANNEL);
  EXPECT_EQ(Log::Texts().size(), 1u);
  EXPECT_TRUE(Log::Contains("missing.ogg"));
}

TEST_F(SdlAudioDeviceTest, MuteSilencesMusicAndKeepsItsVolume) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice audio(folder.Dir());
  ASSERT_FALSE(audio.Silent());
  audio.SetMusicVolume(0.5f);
  audio.PlayMusic("hum.wav", 0.25f);
  EXPECT_TRUE(Mix_PlayingMusic());
  // Passing -1 asks SDL_mixer for the volume without changing it; 0.5 of MIX_MAX_VOLUME (128) is
  // 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio.SetMuted(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.PlayMusic("hum.wav");  // a new piece while muted stays muted
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.SetMuted(false);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
  audio.StopMusic();
  EXPECT_FALSE(Mix_PlayingMusic());
}

}  // namespace
}  // namespace pawlish
