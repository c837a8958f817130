#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Button.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class BoosterView;
class Text;

// Before each level: its number, the goals, and the three booster slots.
class InitLevelPopup : public AnimatedPopup {
 public:
  struct GoalViewVariant {
    LevelEventType goalType;
    std::string iconTag;
  };
  // One limit marker per additional goal kind.
  struct AdditionalGoalView {
    LevelEventType goalType;
    Ref<Node> node;
  };

  void Awake() override;
  void Start() override;
  void Show() override;

  void StartLevel();
  void ExitLevelInit();
  void ShowBoostersInfo();
  void OnBoosterAdd(BoosterType type);
  void CancelBoosters();
  void Clear();
  void LayOutGoalRow();
  BoosterView* GetBoosterView(BoosterType type) const;
  const GoalViewVariant* SelectGoalVariant(LevelEventType type) const;
  void PlayAudio(SoundKey key);
  // Replaces the base: deactivates, runs both one-shot actions; no close callbacks or delivery.
  void OnClose() override;

  Node* GoalsBG() const { return goalsBG.Get(); }
  Button* PlayButton() const { return playButton.Get(); }

  Callback<bool, bool, bool> onStartLevel;
  Callback<BoosterType> onBoosterAdd;
  Callback<> onBoostersInfo;
  Ref<Text> levelIndexText;
  Ref<Text> goalTargetValueText;
  Ref<Node> goalsBG;
  Ref<Button> playButton;
  Ref<BoosterView> chargeView;
  Ref<BoosterView> speedUpView;
  Ref<BoosterView> doubleUpView;
  std::vector<AdditionalGoalView> additionalGoalViews;
  std::vector<GoalViewVariant> goalViewVariants;
  std::vector<std::function<void()>> onCloseAction;
};

}  // namespace pawlish
