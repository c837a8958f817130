#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class UpgradeData;
class UpgradesTab;
class UpgradesView;

// The station upgrades: a tab per station at the side, the selected station's page beside it.
class UpgradesPopup : public AnimatedPopup {
 public:
  UpgradesPopup() {
    currencyCounterActive = true;
    showPlusButtons = false;
  }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Show() override;
  void OnCloseClick();
  void OpenShop() { onOpenShop(); }
  // Shows exactly the page of `type`.
  void OnTabActive(UpgradeType type);
  void ReInitTabs(UpgradeData& upgrade);

  UpgradesTab* Tab(UpgradeType type) const;
  UpgradesView* View(UpgradeType type) const;
  // The station whose page shows; nothing before the first showing.
  UpgradesView* ActiveView() const;
  Node* CloseButtonTransform() const { return closeButtonTransform.Get(); }
  // The page whose upgrade button the tutorial points at.
  UpgradesView* GroomingTableView() const { return View(UpgradeType::GroomingTable); }

  Callback<> onOpenShop;
  Callback<> onOpen;
  std::vector<Ref<UpgradesTab>> upgradesTabs;
  std::vector<Ref<UpgradesView>> upgradesViews;
  Ref<Node> closeButtonTransform;

 private:
  // Tabs and pages again from the record: a delivery started, arrived or got ready.
  void Refresh();

  Subscription startSub_, completeSub_, readySub_;
};

}  // namespace pawlish
