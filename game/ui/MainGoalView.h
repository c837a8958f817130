#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"
#include "game/core/Enums.h"

namespace pawlish {

// The main goal on the HUD: its icon, "value/target" and a bar that grows toward the target.
class MainGoalView : public Component {
 public:
  static constexpr float BAR_SECONDS = 0.3f;

  struct GoalViewVariant {
    LevelEventType goalType = LevelEventType::SERVE_CLIENTS;
    std::string icon;
    std::string progressBar;
  };

  void Setup(LevelEventType goalType, int maxGoalValue);
  void Display(int value);
  void AddToValue(int addValue) { Display(currValue + addValue); }
  // The first variant's pictures for `type`; empty when there is none.
  std::string GetIcon(LevelEventType type) const;
  std::string GetProgressBar(LevelEventType type) const;

  Image* GoalIcon() const { return goalIcon.Get(); }
  int CurrentDisplayedGoalValue() const { return currValue; }
  // The bar's width the running animation is heading for, and where it is now.
  float TargetBarWidth() const { return targetWidth_; }
  float BarWidth() const { return barWidth_; }

  void OnDestroy() override;

  Ref<Image> goalIcon;
  Ref<Text> goalProgress;
  // Drawn at the full width and cropped from the left, so its rounded ends never squash.
  Ref<Image> goalProgressBar;
  float minProgressWidth = 34.f;
  float maxProgressWidth = 350.f;
  std::vector<GoalViewVariant> goalViewVariants;
  int maxValue = 0;
  int currValue = 0;

 private:
  const GoalViewVariant* Variant(LevelEventType type) const;
  void SetBarWidth(float width);

  float barWidth_ = 0.f;
  float targetWidth_ = 0.f;
};

}  // namespace pawlish
