#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

// A marker of one of the level's limits (items dropped, visitors annoyed or lost).
class AdditionalGoalView : public Component {
 public:
  void Show() { GetNode().SetActive(true); }
  void Hide() { GetNode().SetActive(false); }

  LevelEventType goalType = LevelEventType::DROP_ITEMS;
  Ref<Node> icon;
};

}  // namespace pawlish
