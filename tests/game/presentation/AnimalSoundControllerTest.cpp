/*
 * Checks the random pet noises played during a level: when they come, what pauses them and what
 * the sounds setting does. The fixture collects each announced key, and NextNoise steps frames
 * until the list grows. Timing starts with StartPlaying, stands still in a pause and stops with
 * EndPlaying.
 */
#include "game/presentation/AnimalSoundController.h"

#include "PresentationFixture.h"

namespace pawlish {
namespace {

class AnimalSoundControllerTest : public PresentationFixture {
 protected:
  AnimalSoundControllerTest() : pets(Root().AddChild("AnimalSounds").AddComponent<AnimalSoundController>()) {
    pets.onSoundPlayed.Subscribe([this](SoundKey key) { noises.push_back(key); });
    game.Tick(FRAME);
  }

  // Seconds until the next noise, stepping frame by frame; -1 when none within `limit`.
  float NextNoise(float limit) {
    const size_t before = noises.size();
    for (float t = 0; t < limit; t += FRAME) {
      game.Tick(FRAME);
      // The tick has already run, so its frame is counted in the time returned.
      if (noises.size() > before) return t + FRAME;
    }
    return -1;
  }

  AnimalSoundController& pets;
  std::vector<SoundKey> noises;
};

TEST_F(AnimalSoundControllerTest, TheFirstNoiseComesTenToFifteenSecondsInThenEveryTwentyFiveToThirty) {
  pets.StartPlaying();
  const float first = NextNoise(20);
  EXPECT_GE(first, 10.f);
  // The extra 0.2 leaves room for time advancing in whole frames.
  EXPECT_LE(first, 15.2f);
  for (int i = 0; i < 3; ++i) {
    const float next = NextNoise(40);
    EXPECT_GE(next, 25.f);
    EXPECT_LE(next, 30.2f);
  }
  for (SoundKey key : noises) EXPECT_TRUE(key == SoundKey::AnimalCatIdle || key == SoundKey::AnimalDogIdle);
  EXPECT_EQ(devicePlays.size(), noises.size());
}

TEST_F(AnimalSoundControllerTest, WithSoundsOffTheTimerRunsAndTheNoisePlaysAtVolumeZero) {
  Player().SetSoundsOff(true);
  pets.StartPlaying();
  // NextNoise gives -1 when nothing came, so a positive time proves the timer ran with sounds off.
  ASSERT_GT(NextNoise(20), 0.f);
  ASSERT_EQ(Null().Effects().size(), 1u);
  EXPECT_EQ(Null().Effects().begin()->second.volume, 0.f);
}

TEST_F(AnimalSoundControllerTest, NothingMovesWhilePausedOrBeforeTheLevelStartsOrAfterItEnds) {
  Run(20);
  EXPECT_TRUE(noises.empty());
  pets.StartPlaying();
  GameManager::SetPause(true);
  Run(20);
  EXPECT_TRUE(noises.empty());
  // The timer itself has to stay at 0; time gathered during the pause would bring the first noise
  // too early.
  EXPECT_EQ(pets.currentTime, 0.f);
  GameManager::SetPause(false);
  pets.EndPlaying();
  Run(20);
  EXPECT_TRUE(noises.empty());
}

}  // namespace
}  // namespace pawlish
