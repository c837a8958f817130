/*
 * Puts the station upgrades screen together and keeps its tabs and pages in step with the player's
 * record. Awake builds a tab and a page per station and links the toggles into one group; Start
 * subscribes to the record's upgrade events; Show fills everything and picks the tab to open with.
 * A selected tab calls its `onActive`, which leads to OnTabActive and swaps the page. Tabs and
 * pages are matched by upgrade type, not by their place in the lists.
 */
#include "game/ui/UpgradesPopup.h"

#include "engine/scene/Node.h"
#include "engine/scene/Toggle.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/GameDataUpgradeConfig.h"
#include "game/progress/PlayerData.h"
#include "game/ui/StationUpgradesViews.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UpgradesTab.h"

namespace pawlish {

namespace {

// The order of the tabs from top to bottom. Refresh walks the same list, so a type added here
// needs a page in Awake as well, or View returns null there.
constexpr UpgradeType ORDER[] = {UpgradeType::Bath,          UpgradeType::GroomingTable, UpgradeType::GroomingStyle,
                                 UpgradeType::FoodDispenser, UpgradeType::PetFood,       UpgradeType::Toys};
constexpr float TAB_STEP = -104.f;

const std::string& DescriptionOf(const GameData& c, UpgradeType type) {
  switch (type) {
    case UpgradeType::Bath: return c.bathDescription;
    case UpgradeType::GroomingTable: return c.groomingTableDescription;
    case UpgradeType::GroomingStyle: return c.groomingStyleDescription;
    case UpgradeType::FoodDispenser: return c.foodDispenserDescription;
    case UpgradeType::PetFood: return c.petFoodDescription;
    case UpgradeType::Toys: return c.toysDescription;
  }
  // Reached only by a value outside the listed types; the bath text stands in.
  return c.bathDescription;
}

// `type` only names the node. The lookups ask the view itself through UpgradeType(), so the class
// and the type passed here must agree.
template <class View>
UpgradesView& MakeView(Node& parent, UpgradeType type) {
  Node& node = ui::Rect(parent, std::string(ToString(type)) + "View", {760, 560});
  return node.AddComponent<View>();
}

}  // namespace

void UpgradesPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Upgrades", [this] { OnCloseClick(); }, {1140, 780});
  // Found by the name PopupFrame gives its close button, which exists because a close handler is
  // passed above.
  closeButtonTransform = panel->Find("Close");
  Node& tabs = ui::Rect(*panel, "Tabs", {260, 640}, {-400, -30});
  Node& pages = ui::Rect(*panel, "Views", {760, 560}, {150, -40});
  // Six tabs run down from 262 in steps of 104: 262, 158, 54, -50, -154 and -258.
  for (size_t i = 0; i < std::size(ORDER); ++i)
    upgradesTabs.emplace_back(&UpgradesTab::Make(tabs, ORDER[i], 262.f + TAB_STEP * static_cast<float>(i)));
  upgradesViews = {&MakeView<BathUpgradesView>(pages, UpgradeType::Bath),
                   &MakeView<GroomingTableUpgradesView>(pages, UpgradeType::GroomingTable),
                   &MakeView<GroomingStyleUpgradesView>(pages, UpgradeType::GroomingStyle),
                   &MakeView<FoodDispenserUpgradesView>(pages, UpgradeType::FoodDispenser),
                   &MakeView<PetFoodUpgradesView>(pages, UpgradeType::PetFood),
                   &MakeView<ToysUpgradesView>(pages, UpgradeType::Toys)};
  for (const Ref<UpgradesView>& view : upgradesViews) {
    view->onOpenShop.Subscribe([this] { OpenShop(); });
    // Pages start hidden, so ActiveView returns null until Show has selected a tab.
    view->GetNode().SetActive(false);
  }
  // The toggles form one group: turning one on turns the others off.
  for (const Ref<UpgradesTab>& tab : upgradesTabs) {
    UpgradesTab* self = tab.Get();
    tab->toggle->onValueChanged.Subscribe([this, self](bool on) {
      // Switching the others off below brings their own handlers here with `on` false; returning
      // at once keeps that from going round again.
      if (!on) return;
      for (const Ref<UpgradesTab>& other : upgradesTabs)
        if (other.Get() != self && other->toggle->IsOn()) other->toggle->SetIsOn(false);
    });
  }
}

void UpgradesPopup::Start() {
  PlayerData& player = PlayerData::Instance();
  // A page follows its own record too: the per-frame refresh stops once nothing runs.
  auto refresh = [this](UpgradeData& u) {
    ReInitTabs(u);
    for (const Ref<UpgradesView>& view : upgradesViews) view->OnUpgradeComplete(u);
  };
  startSub_ = player.upgradeStart.Subscribe(refresh);
  completeSub_ = player.upgradeComplete.Subscribe(refresh);
  readySub_ = player.upgradeReady.Subscribe(refresh);
}

void UpgradesPopup::OnDestroy() {
  // The handlers capture `this`, so they are dropped before the popup goes away.
  startSub_.Reset();
  completeSub_.Reset();
  readySub_.Reset();
  AnimatedPopup::OnDestroy();
}

UpgradesTab* UpgradesPopup::Tab(UpgradeType type) const {
  for (const Ref<UpgradesTab>& tab : upgradesTabs)
    if (tab && tab->upgradeType == type) return tab.Get();
  return nullptr;
}

UpgradesView* UpgradesPopup::View(UpgradeType type) const {
  for (const Ref<UpgradesView>& view : upgradesViews)
    if (view && view->UpgradeType() == type) return view.Get();
  return nullptr;
}

UpgradesView* UpgradesPopup::ActiveView() const {
  for (const Ref<UpgradesView>& view : upgradesViews)
    if (view && view->GetNode().ActiveSelf()) return view.Get();
  return nullptr;
}

void UpgradesPopup::Refresh() {
  PlayerData& player = PlayerData::Instance();
  const GameData& config = GameDataManager::Instance().gameData;
  // Tab and page get the same ladder and record, so they agree on the level. Both lookups are used
  // without a null check: Awake must have run first.
  for (UpgradeType type : ORDER) {
    const auto ladder = config.GetUpgradeConfigsByType(type);
    UpgradeData* upgrade = player.GetUpgrade(type);
    Tab(type)->Init(ladder, upgrade);
    View(type)->Init(ladder, upgrade);
    View(type)->SetDescription(DescriptionOf(config, type));
  }
}

void UpgradesPopup::Show() {
  // Set before the first OnActive(true) below, since that call reaches OnTabActive through it and
  // shows the page.
  for (const Ref<UpgradesTab>& tab : upgradesTabs) tab->onActive = [this](UpgradeType type) { OnTabActive(type); };
  Refresh();
  // The grooming table first, unless a recommendation takes its place.
  UpgradesTab* table = Tab(UpgradeType::GroomingTable);
  // Toggles are set without notifying and OnActive is called by hand, so the group's handlers
  // don't switch tabs while the selection is being made.
  table->toggle->SetIsOnWithoutNotify(true);
  table->OnActive(true);
  const UpgradeConfig* recommended = PlayerData::Instance().RecommendedUpgrade();
  // With no recommendation the grooming table is skipped here and stays selected. With Toys
  // recommended, the table chosen above is switched off again and Toys comes on; OnActive(false)
  // leaves the pages alone, so the order of the tabs doesn't matter.
  for (const Ref<UpgradesTab>& tab : upgradesTabs) {
    if (recommended && tab->upgradeType == recommended->UpgradeType()) {
      tab->toggle->SetIsOnWithoutNotify(true);
      tab->OnActive(true);
    } else if (tab.Get() != table || recommended) {
      tab->toggle->SetIsOnWithoutNotify(false);
      tab->OnActive(false);
    }
  }
  // Shown only after the tabs and pages are filled, and before the opening callbacks run.
  GetNode().SetActive(true);
  onOpen();
  onOpenEvent();
}

void UpgradesPopup::OnTabActive(UpgradeType type) {
  for (const Ref<UpgradesView>& view : upgradesViews) view->GetNode().SetActive(view->UpgradeType() == type);
}

// All tabs are read again whatever record changed, because the recommendation mark can move from
// one station to another.
void UpgradesPopup::ReInitTabs(UpgradeData&) {
  for (const Ref<UpgradesTab>& tab : upgradesTabs) tab->ReInit();
}

void UpgradesPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
