// The decorations a player expects: a shine sweeping over the buttons that move the game on, a
// pulse on the offers, and turning rays with bursts of stars behind a won level's reward.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreensFixture.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/presentation/ButtonBlick.h"
#include "game/presentation/ScaleTween.h"
#include "game/presentation/StarsEmitter.h"

namespace pawlish {
namespace {

class ScreenDecorationsTest : public ScreensFixture {
 protected:
  template <typename T>
  static T* InChildren(Node& node) {
    std::vector<T*> found;
    node.GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
  }
  void Win() {
    Play();
    level->levelStats.Coins.SetValue(12);
    level->onWin();  // as the win sequence raises it
    ASSERT_EQ(Top(), "WinPopup");
  }
};

TEST_F(ScreenDecorationsTest, TheButtonsThatMoveTheGameOnShineAgainAndAgain) {
  struct Case {
    const char* name;
    std::function<Node*()> open;  // shows the screen, gives its button
  };
  const Case cases[] = {
      {"main screen's Play",
       [this] {
         UI().ToMainScreenNoChecks();
         return &UI().mainScreen->startButton->GetNode();
       }},
      {"daily reward's Collect",
       [this] {
         UI().ShowPopUp(*UI().dailyRewardPopup);
         return UI().dailyRewardPopup->GetNode().Find("Panel/Collect");
       }},
      {"win popup's Collect",
       [this] {
         Win();
         for (int i = 0; i < 300 && !UI().winPopup->PayoutFinished(); ++i) Frames(1);  // Collect shows after the payout
         return &UI().winPopup->collectButton->GetNode();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* button = c.open();
    ASSERT_NE(button, nullptr);
    ButtonBlick* shine = InChildren<ButtonBlick>(*button);
    ASSERT_NE(shine, nullptr) << "no shine on the button";
    const int before = shine->sweeps;
    Seconds(2 * (shine->delayBetweenBlickAnimations + shine->fullAnimationTime) + 0.5f);
    EXPECT_GE(shine->sweeps - before, 2) << "it sweeps over and over while the button shows";
  }
}

TEST_F(ScreenDecorationsTest, TheOffersOnTheMainScreenPulse) {
  Config().rewardAdAvailableLevel = 0;  // the free gems offer shows from the start
  UI().ToMainScreenNoChecks();
  Settle();
  for (Node* offer : {UI().mainScreen->starterPackIcon.Get(), UI().mainScreen->rewardAdIcon.Get()}) {
    SCOPED_TRACE(offer->Name());
    ScaleTween* pulse = offer->GetComponent<ScaleTween>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_GT(pulse->maxScale, pulse->defaultScale) << "a pulse that does not grow shows nothing";
    offer->SetActive(true);
    const int before = pulse->pulses;
    Seconds(3.f);
    EXPECT_GE(pulse->pulses - before, 2);
  }
}

TEST_F(ScreenDecorationsTest, AWonLevelsRewardHasTurningRaysAndBurstsOfStars) {
  Win();
  Node& popup = UI().winPopup->GetNode();
  Node* rays = popup.Find("Rays");
  ASSERT_NE(rays, nullptr);
  StarsEmitter* stars = InChildren<StarsEmitter>(popup);
  ASSERT_NE(stars, nullptr);
  Seconds(0.5f);
  const float turned = rays->LocalRotation();
  const int bursts = stars->bursts;
  Seconds(1.3f);
  EXPECT_NE(rays->LocalRotation(), turned) << "the rays turn";
  EXPECT_GE(stars->bursts - bursts, 2) << "a burst about every 0.6 s";
}

// "Level" and the number read as one title on the win popup and on the main screen's ribbon:
// the caption's text ends at its box's right edge and the number starts at its box's left edge,
// a word space apart, whatever the number's width.
TEST_F(ScreenDecorationsTest, LevelTitlesReadLevelAndTheNumberWithoutAGap) {
  struct Case {
    const char* name;
    Text* number;
  };
  for (const Case& c : {Case{"win popup", UI().winPopup->levelCounterText.Get()},
                        Case{"main screen ribbon", UI().mainScreen->levelIndexView.Get()}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.number, nullptr);
    const Node* caption = c.number->GetNode().Parent()->Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Text>()->text, "Level");
    ASSERT_EQ(caption->GetComponent<Text>()->alignment, TextAlignment::Right);
    ASSERT_EQ(c.number->alignment, TextAlignment::Left);
    const float captionRight = caption->LocalPosition().x + caption->GetComponent<UIRect>()->size.x / 2;
    const float numberLeft = c.number->GetNode().LocalPosition().x - c.number->GetNode().GetComponent<UIRect>()->size.x / 2;
    EXPECT_GT(numberLeft - captionRight, 10.f);
    EXPECT_LT(numberLeft - captionRight, 40.f);
    EXPECT_NEAR(caption->LocalPosition().y, c.number->GetNode().LocalPosition().y, 5.f);
  }
}

}  // namespace
}  // namespace pawlish
