#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Button;
class DayView;
class FlyingGroupController;

// The daily-reward calendar: one tile per day of the streak, today's reward flying to the
// counters, and for a missed day the choice to start over or save the streak with an advert.
class DailyRewardPopup : public AnimatedPopup {
 public:
  static constexpr int FLYING_COINS_AMOUNT = 4;
  static constexpr float SCALE_ANIMATION_TIME = 0.05f;
  static constexpr float FLYING_ANIMATION_DURATION = 0.5f;
  static constexpr int DAYS_SHOWN = 7;

  enum class Layout { Fresh, Missed, Normal };

  DailyRewardPopup() { currencyCounterActive = true; }
  void Awake() override;
  void Show() override;
  void Update(float dt) override;

  // Today's reward flies to the counters; the streak moves on when it has landed.
  void Collect();
  // Starts the streak over and collects day 1 at once.
  void LoseStreak();
  // An advert keeps the streak; the missed day is then collected.
  void SaveStreak();

  Layout CurrentLayout() const { return layout_; }
  const std::vector<Ref<DayView>>& Days() const { return days; }

  std::vector<Ref<DayView>> days;
  Ref<Button> collectButton;
  Ref<Button> loseStreakButton;
  Ref<Button> saveStreakButton;
  bool collected = false;
  // Raised by the advert's callback, acted on in the next frame.
  bool saveStreakRewardVideoFinished = false;

 private:
  // Tiles before the streak collected, the streak's tile in `today`, the rest coming.
  void DrawStreak(int streak, int todayColour);
  void ShowButtons(bool collect, bool loseAndSave);
  void RunCollectAnimation();
  int TodayIndex() const;

  Layout layout_ = Layout::Normal;
  Ref<FlyingGroupController> flight_;
};

}  // namespace pawlish
