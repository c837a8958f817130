#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/PopUp.h"

namespace pawlish {

class Image;
class Text;

// For a few seconds after a lost level: the missed main goal and the broken limits.  Closing it
// uncovers the second chance offer or the level failed popup beneath.
class GoalsNotReachedPopup : public PopUp {
 public:
  struct MainGoalView {
    Ref<Node> node;
    Ref<Image> icon;
    Ref<Text> goalTargetText;
  };
  struct AdditionalGoalView {
    LevelEventType goalType;
    Ref<Node> node;
  };

  void Awake() override;
  void Update(float dt) override;
  void Show() override;
  void Close() override;

  float hideAfter = 3.f;
  MainGoalView mainGoalView;
  std::vector<AdditionalGoalView> additionalGoalViews;
  bool shown = false;
  float currentTime = 0.f;
};

}  // namespace pawlish
