#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Image;
class LevelManager;
class Text;

// Why the level was lost, its goals marked reached or missed, and the ways on: retry, upgrade
// or exit.
class LevelFailedPopup : public AnimatedPopup {
 public:
  static constexpr const char* REACHED_SPRITE = "art/icons/checkmark.svg";
  static constexpr const char* NOT_REACHED_SPRITE = "art/icons/cross.svg";

  struct MainGoalView {
    Ref<Node> node;
    Ref<Image> iconView;
    Ref<Image> markView;  // reached or missed
    Ref<Text> mainGoalTextView;
  };
  struct AdditionalGoalView {
    LevelEventType goalType;
    Ref<Node> node;
    Ref<Image> iconView;  // the mark over the limit's picture
    std::string reachedSprite = REACHED_SPRITE;
    std::string notReachedSprite = NOT_REACHED_SPRITE;
  };

  void Awake() override;
  void Show() override;
  void Retry();
  void Upgrade();
  void Exit();
  void OnClose() override;

  // A broken limit, else the clock running out, else the last client gone.
  static std::string LossReason(const LevelManager& level);

  Callback<> onRetry;
  Callback<> onUpgrade;
  Callback<> onExit;
  MainGoalView mainGoalView;
  std::vector<AdditionalGoalView> additionalGoalViews;
  Ref<Text> reasonText;
  std::vector<std::function<void()>> onClosedAction;

 private:
  void Leave(Callback<>& road);
  // Centres the main goal and the limits that show as one row.
  void LayoutGoals();
};

}  // namespace pawlish
