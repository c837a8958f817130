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
class Text;

// The lost level's goals in green and red, and the ways on: retry, upgrade or exit.
class LevelFailedPopup : public AnimatedPopup {
 public:
  struct MainGoalView {
    Ref<Image> iconView;
    Ref<Text> mainGoalTextView;
  };
  struct AdditionalGoalView {
    LevelEventType goalType;
    Ref<Node> node;
    Ref<Image> iconView;
    std::string reachedSprite = "art/icons/checkmark.svg";
    std::string notReachedSprite = "art/icons/cross.svg";
  };

  void Awake() override;
  void Show() override;
  void Retry();
  void Upgrade();
  void Exit();
  void OnClose() override;

  Callback<> onRetry;
  Callback<> onUpgrade;
  Callback<> onExit;
  MainGoalView mainGoalView;
  std::vector<AdditionalGoalView> additionalGoalViews;
  std::vector<std::function<void()>> onClosedAction;

 private:
  void Leave(Callback<>& road);
};

}  // namespace pawlish
