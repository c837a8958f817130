#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

class Node;
class Text;

// One goal line of the goals popup; its icon is what flies into the HUD.
class GoalsPopupGoalView : public Component {
 public:
  void Setup(int goalTarget);
  static std::string PatternTransform(const std::string& pattern, int replaceValue);

  LevelEventType goalType = LevelEventType::SERVE_CLIENTS;
  Ref<Node> icon;
  Vec2 iconHome;  // where the icon comes back to after flying into the HUD
  Ref<Text> explanationTextView;
  std::string goalTextPattern = "<N>";
};

}  // namespace pawlish
