#pragma once
#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

class Image;
class Node;
class Toggle;
class UpgradeConfig;
class UpgradeData;

// One station's tab at the side of the upgrades screen: its icon, a dot per level step (the one
// being delivered blinks), and marks for locked, on its way, last level and recommended.
class UpgradesTab : public Component {
 public:
  static constexpr float SELECTION_OFFSET = 30.f;
  // Dots a tab has room for; a longer ladder shows its first steps.
  static constexpr int MAX_DOTS = 8;

  static UpgradesTab& Make(Node& parent, UpgradeType type, float y);

  void OnDisable() override;

  void Init(std::vector<const UpgradeConfig*> configs, UpgradeData* upgrade);
  // Init again from the current record and configuration (a reload replaces them).
  void ReInit();
  // Bound to the toggle: the selected tab stands out by SELECTION_OFFSET.
  void OnActive(bool isActive);
  void Recommend(bool recommended);
  void SetupLevelProgressDots();
  void StopUpgradeBlinking();
  void OnUpgradeComplete(UpgradeData& upgrade);

  std::function<void(UpgradeType)> onActive;
  UpgradeType upgradeType = UpgradeType::Bath;
  Ref<Toggle> toggle;
  Ref<Node> lockBackground;
  Ref<Node> trackIcon;
  Ref<Node> maxIcon;
  std::vector<Ref<Node>> levels;
  std::vector<Ref<Image>> levelsCheckmarks;
  Ref<Node> recommend;
  Ref<Image> background;
  UpgradeData* playerUpgrade = nullptr;
  std::vector<const UpgradeConfig*> upgradesConfig;
  Tween blinkingTween;
  int blinkingDot = -1;
};

}  // namespace pawlish
