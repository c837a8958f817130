/*
 * Checks the level clock's text, its colour and the bar's picture and fill. SetTime takes the
 * seconds to write and, separately, the share of time left that picks the stage, so each test
 * varies one and holds the other fixed. The results are read straight after the call, with no game
 * tick in between.
 */
#include "game/ui/LevelTimerView.h"

#include "hud/HudFixture.h"

namespace pawlish {
namespace {

class LevelTimerViewTest : public HudFixture {
 protected:
  LevelTimerViewTest() {
    Node& node = game.GetScene().Root().AddChild("Timer");
    timer = &node.AddComponent<LevelTimerView>();
    timer->timerText = &node.AddChild("Text").AddComponent<Text>();
    timer->progressBar = &node.AddChild("Bar").AddComponent<Image>();
    timer->greenFill = "green";
    timer->yellowFill = "yellow";
    timer->redFill = "red";
  }
  LevelTimerView* timer = nullptr;
};

TEST_F(LevelTimerViewTest, TextIsWholeMinutesAndTwoDigitSeconds) {
  // Fractions are dropped, not rounded: 65.9 reads 1:05 and 59.99 stays at 0:59.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{65.9f, "1:05"}, {9.f, "0:09"}, {60.f, "1:00"}, {59.99f, "0:59"}, {600.f, "10:00"},
               {0.4f, "0:00"}, {-3.f, "0:00"}};  // a clock that overshot reads 0:00, not "-1:57"
  for (const auto& c : cases) {
    timer->SetTime(c.seconds, 0.5f);
    EXPECT_EQ(timer->timerText->text, c.text) << c.seconds;
    EXPECT_EQ(LevelTimerView::FormatTime(c.seconds), c.text);
  }
}

TEST_F(LevelTimerViewTest, StageFollowsTheClockLeftWithTheThresholdsExclusive) {
  // Green needs more than 0.5 and yellow more than 0.15, so a share exactly on a limit already
  // belongs to the lower stage.
  const struct {
    float progress;
    const char* bar;
    bool redText;
  } cases[] = {{1.f, "green", false}, {0.51f, "green", false}, {0.5f, "yellow", false},
               {0.16f, "yellow", false}, {0.15f, "red", true}, {0.f, "red", true}};
  for (const auto& c : cases) {
    timer->SetTime(30.f, c.progress);
    EXPECT_EQ(timer->progressBar->picture, c.bar) << c.progress;
    EXPECT_FLOAT_EQ(timer->progressBar->fillAmount, c.progress);
    const Color expected = c.redText ? LevelTimerView::RED_TEXT : LevelTimerView::WHITE_TEXT;
    EXPECT_EQ(timer->timerText->color, expected) << c.progress;
  }
  EXPECT_FLOAT_EQ(timer->progress, 0.f);
}

}  // namespace
}  // namespace pawlish
