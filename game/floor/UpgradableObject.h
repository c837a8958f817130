#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/core/Enums.h"
#include "game/floor/StationPicture.h"
#include "game/progress/UpgradeData.h"

namespace pawlish {

// One sprite renderer with one picture per upgrade level.
struct UpgradableSprite {
  Ref<Sprite> spriteRenderer;
  std::vector<std::string> sprites;
};

// A salon object whose look follows one station kind's upgrade level: its pictures, and whether
// the station exists yet (the second bath and grooming table come with the ladders' `numberOf`,
// the others from the level index their ladder opens at).
class UpgradableObject : public Component {
 public:
  // The player's current level of that kind; 0 when the record has no such upgrade.
  static int LevelOf(pawlish::UpgradeType type);

  void Start() override;

  int CurrentUpgradeLevel() const { return LevelOf(upgradeType); }
  void UpdateView() { UpdateView(CurrentUpgradeLevel()); }
  void UpdateView(int level);
  void OnUpgradeComplete(UpgradeData& upgrade);
  // The first sprite's picture at the current level; empty without one.
  std::string GetSpriteUpgrade() const;
  bool StationExists() const;

  std::vector<UpgradableSprite> upgradableSprites;
  std::vector<Ref<StationPicture>> stationPictures;  // a station's idle and working look per level
  pawlish::UpgradeType upgradeType = pawlish::UpgradeType::Bath;
  Ref<Node> activeView;
  Ref<Node> innactiveView;
  bool secondOne = false;

 private:
  // A content ladder shorter than the levels a save reached reads its last picture.
  static const std::string& PictureAt(const UpgradableSprite& sprite, int level);

  Subscription completeSub_;
  Subscription levelSub_;
};

}  // namespace pawlish
