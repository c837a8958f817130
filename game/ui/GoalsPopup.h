#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Button;
class GoalsPopupGoalView;

// The level's goals for a few seconds before its clock starts; their icons fly into the HUD.
// The level starts, and the life is spent, only once this popup has gone.
class GoalsPopup : public AnimatedPopup {
 public:
  static constexpr float ICON_FLIGHT_TIME = 0.25f;

  void Awake() override;
  void OnEnable() override;
  void Update(float dt) override;
  void Show() override;
  void Hide();
  void OnClose() override;
  bool ContinueUsable() const;
  // "Starting in 3…", with " tap to start now" once a tap closes it.
  std::string HintText() const;

  Callback<> onHidden;
  float hideAfter = 3.f;
  float enableProceedAfter = 0.75f;
  std::vector<Ref<GoalsPopupGoalView>> mainGoalsViews;
  std::vector<Ref<GoalsPopupGoalView>> addtionalGoalsViews;
  Ref<Button> continueScreenButton;
  Ref<Text> hint;
  bool shown = false;
  float currentTime = 0.f;
  std::vector<std::function<void()>> onCloseAction;

 private:
  void FlyIcons();
};

}  // namespace pawlish
