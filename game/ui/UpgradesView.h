#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

class Animator;
class Button;
class Image;
class Node;
class Text;
class UpgradeConfig;
class UpgradeData;
class UpgradesSettingView;

// One station's page on the upgrades screen, in one of four states: locked, available (time
// and price of the next level), in delivery (progress, gem and advert speed-ups), last level.
class UpgradesView : public Component {
 public:
  static constexpr const char* LOCK_TEXT = "Opens for upgrade after level {0}";
  static constexpr float PROGRESS_BAR_FILL_DURATION = 0.35f;

  // Builds the page's pieces under this component's node.
  void Build();
  void Update(float dt) override;
  void OnDisable() override;

  virtual pawlish::UpgradeType UpgradeType() const = 0;
  void Init(std::vector<const UpgradeConfig*> configs, UpgradeData* upgrade);
  // Init again from the current record and configuration.
  void ReInit();
  void SetDescription(const std::string& description);
  void BuyUpgrade();
  void SpeedUp();
  void SpeedX2();
  void AnimateProgressBar(float toValue, std::function<void()> onAnimationEnd);
  void OnUpgradeComplete(UpgradeData& upgrade);

  // "Opens for upgrade after level 5".
  static std::string LockText(int levelAvailable);
  // What the page shows now, for checks and the driver.
  UpgradeState State() const { return state_; }
  // Price in gems of finishing the running delivery now.
  int SpeedUpCost() const;
  Button* UpgradeButton() const;
  Node* UpgradeButtonTransform() const;

  Callback<> onUpgrade;
  Callback<> onOpenShop;

  Ref<Node> lockView;
  Ref<Text> lockText;
  Ref<Image> lockEquipmentIcon;
  Ref<Node> normalView;
  Ref<Image> equipmentIcon;
  Ref<Text> descriptionText;
  Ref<Node> deliveryNormalView;
  Ref<Text> deliveryTime;
  Ref<Node> scPriceObject;
  Ref<Text> scPrice;
  Ref<Node> hcPriceObject;
  Ref<Text> hcPrice;
  Ref<Node> freeObject;
  Ref<Button> upgradeButton;
  Ref<Node> deliveryInProgressView;
  Ref<Image> deliveryProgressBar;
  Ref<Text> deliveryProgressTime;
  Ref<Text> speedUpHCPriceText;
  Ref<Button> speedUpHCButton;
  Ref<Button> speedUpAdButton;
  Ref<Text> speedUpAdText;
  std::string speedUpAdNormalText = "Speed 2X";
  std::string speedUpAdInstantText = "Deliver now";
  Ref<Node> deliveryMaxView;
  std::vector<Ref<Animator>> arrowProgressAnimators;

  UpgradeData* playerUpgrade = nullptr;
  std::vector<const UpgradeConfig*> upgradesConfig;
  bool showingProgressBarFillAnimation = false;
  bool adSpeedUpVideoFinished = false;

 protected:
  // The station's setting rows from the current and the next level (next is null at the last).
  virtual void InitSettings(const UpgradeConfig& current, const UpgradeConfig* next, const UpgradeConfig& first,
                            const UpgradeConfig& last) = 0;
  // Under the description, one row after the other.
  UpgradesSettingView& AddSetting(const std::string& name, const std::string& caption, std::string unit = "");

 private:
  const UpgradeConfig* Next() const;
  // The record and the ladder as they are now: a reload or a remote configuration replaces them.
  void Fetch();
  void ApplyAdSpeedUp();

  UpgradeState state_ = UpgradeState::Locked;
  Tween barTween_;
  int settingRows_ = 0;
};

}  // namespace pawlish
