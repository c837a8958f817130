#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/soundgen/ClipCatalog.h"

namespace pawlish {
namespace {

const ClipRecipe& Recipe(const std::string& name) {
  for (const ClipRecipe& r : ClipCatalog())
    if (r.name == name) return r;
  throw std::runtime_error("no recipe " + name);
}

float Peak(const std::vector<Signal>& channels) {
  float peak = 0.0f;
  for (const Signal& s : channels) peak = std::max(peak, s.Peak());
  return peak;
}

float MaxStep(const Signal& s, size_t from, size_t to) {
  float step = 0.0f;
  for (size_t i = from + 1; i < to; ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}

float WindowRms(const Signal& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

class ClipTest : public ::testing::TestWithParam<std::string> {};

// What every shipped clip must satisfy, by kind: sane length, under the peak the game asks for,
// audible, and no click where it starts, stops or loops.
TEST_P(ClipTest, MeetsTheLimitsOfItsKind) {
  const ClipRecipe& recipe = Recipe(GetParam());
  const std::vector<Signal> channels = RenderClip(recipe);
  ASSERT_EQ(channels.size(), recipe.kind == ClipKind::Music ? 2u : 1u);
  const Signal& first = channels[0];
  for (const Signal& s : channels) {
    ASSERT_EQ(s.Size(), first.Size());
    for (float x : s.Samples()) ASSERT_TRUE(std::isfinite(x));
  }

  const double seconds = first.Duration();
  switch (recipe.kind) {
    case ClipKind::Effect: {
      EXPECT_GE(seconds, 0.05);
      EXPECT_LE(seconds, MAX_EFFECT_SECONDS);
      // Effects heard side by side must not jump in loudness.
      const float loud = GainToDecibels(first.LoudestWindowRms(0.05));
      EXPECT_GE(loud, EFFECT_LOUDNESS_DB - 8.0f);
      EXPECT_LE(loud, EFFECT_LOUDNESS_DB + 2.0f);
      break;
    }
    case ClipKind::Loop:
      EXPECT_GE(seconds, 1.0);
      EXPECT_LE(seconds, 8.0);
      break;
    case ClipKind::Music:
      EXPECT_GE(seconds, 30.0);
      EXPECT_LE(seconds, 60.0);
      break;
  }
  EXPECT_LE(Peak(channels), DecibelsToGain(-1.0f));
  EXPECT_GE(first.LoudestWindowRms(0.05), DecibelsToGain(-30.0f)) << "nearly silent";

  for (const Signal& s : channels) {
    const size_t n = s.Size();
    if (recipe.kind == ClipKind::Effect) {
      EXPECT_LT(std::fabs(s[0]), 1e-4f);
      EXPECT_LT(std::fabs(s[n - 1]), 1e-4f);
    } else {
      // Looping, the last sample is followed by the first: that step must look like any other
      // step nearby, and the sound must neither drop out nor burst in across the seam.
      const size_t w = SAMPLE_RATE / 20;
      const float seam = std::fabs(s[0] - s[n - 1]);
      EXPECT_LE(seam, std::max(MaxStep(s, n - w, n), MaxStep(s, 0, w)) + 1e-6f);
      const float ratio = WindowRms(s, n - w, n) / std::max(WindowRms(s, 0, w), 1e-9f);
      EXPECT_GT(ratio, DecibelsToGain(-12.0f));
      EXPECT_LT(ratio, DecibelsToGain(12.0f));
    }
  }
}

std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  for (const ClipRecipe& r : ClipCatalog()) names.push_back(r.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Catalog, ClipTest, ::testing::ValuesIn(ClipNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A repeated name would silently overwrite one clip's file with another's.
TEST(ClipCatalogTest, NamesAreUnique) {
  std::set<std::string> names;
  for (const ClipRecipe& r : ClipCatalog()) EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";
}

}  // namespace
}  // namespace pawlish
