// The decorative effects: star bursts, the pulse and the button shine.
#include <gtest/gtest.h>

#include <algorithm>

#include "PresentationFixture.h"
#include "engine/scene/UIRect.h"
#include "game/presentation/ButtonBlick.h"
#include "game/presentation/ScaleTween.h"
#include "game/presentation/StarsEmitter.h"

namespace pawlish {
namespace {

class DecorationsTest : public PresentationFixture {};

TEST_F(DecorationsTest, AStarsEmitterKeptActiveALittleOverOnePointTwoSecondsEmitsThreeBursts) {
  Node& node = Root().AddChild("Stars");
  StarsEmitter& stars = node.AddComponent<StarsEmitter>();
  // The count is exact because the three bursts fall inside 25 frames of 0.05 s and no star has
  // finished its flight yet, so the children are still three full bursts.
  Run(1.25f);
  EXPECT_EQ(stars.bursts, 3);
  EXPECT_EQ(node.ChildCount(), 3u * StarsEmitter::STARS_PER_EMISSION);
  Run(StarsEmitter::ANIMATION_TIME + 0.2f);
  game.Tick(FRAME);
  // Only the bursts of the last eight seconds are still flying.
  EXPECT_LE(node.ChildCount(), (StarsEmitter::ANIMATION_TIME / StarsEmitter::DELAY_BETWEEN_EMISSIONS + 1) *
                                   StarsEmitter::STARS_PER_EMISSION);

  node.SetActive(false);
  node.SetActive(true);  // a fresh activation bursts at once
  // Read after the reactivation and before the tick, so the difference of one belongs to the burst
  // made by the first frame.
  const int before = stars.bursts;
  game.Tick(FRAME);
  EXPECT_EQ(stars.bursts, before + 1);
}

TEST_F(DecorationsTest, APulseStartsFromTheDefaultScaleSwellsAndComesBackUntilDeactivated) {
  Node& node = Root().AddChild("Badge");
  // The component is added to an inactive node so that both scales are set before activation,
  // which is when the node takes its starting scale of 0.8.
  node.SetActive(false);
  ScaleTween& pulse = node.AddComponent<ScaleTween>();
  pulse.defaultScale = 0.8f;
  pulse.maxScale = 1.2f;
  node.SetActive(true);
  EXPECT_FLOAT_EQ(node.LocalScale().x, 0.8f);
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    game.Tick(FRAME);
    largest = std::max(largest, node.LocalScale().x);
  }
  EXPECT_GE(pulse.pulses, 2);
  // The limit is below the maximum of 1.2 because the scale is only sampled every 0.05 s and the
  // peak can fall between two frames.
  EXPECT_GT(largest, 1.1f);
  node.SetActive(false);
  const int pulses = pulse.pulses;
  Run(3);
  EXPECT_EQ(pulse.pulses, pulses);
}

TEST_F(DecorationsTest, TheShineSweepsFromJustOutsideTheLeftEdgeToJustOutsideTheRight) {
  Node& button = Root().AddChild("Button");
  button.AddComponent<UIRect>().size = {300, 100};
  Node& holder = button.AddChild("Blick");
  // Kept inactive until the image and offset are set, since activation works out the sweep's end
  // points from them.
  holder.SetActive(false);
  Node& shine = holder.AddChild("Shine");
  shine.AddComponent<UIRect>().size = {40, 100};
  ButtonBlick& blick = holder.AddComponent<ButtonBlick>();
  blick.blickImage = &shine;
  blick.verticalOffset = 5;
  holder.SetActive(true);
  // Half the button plus half the shine, 150 + 20 = 170, puts the shine's inner edge exactly on
  // the button's edge.
  EXPECT_EQ(blick.defaultBlickPosition.x, -170.f);
  EXPECT_EQ(blick.targetBlickPositon.x, 170.f);
  EXPECT_EQ(shine.LocalPosition().y, 5.f);
  Run(blick.delayBetweenBlickAnimations + blick.fullAnimationTime + 0.1f);
  EXPECT_EQ(blick.sweeps, 1);
  EXPECT_LT(shine.LocalPosition().x, 0.f);  // back at the start for the next sweep
}

}  // namespace
}  // namespace pawlish
