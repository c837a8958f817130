/*
 * Fills the comparison rows of the station pages from upgrade configs. Awake builds the page and
 * adds its rows, and InitSettings then hands each row the values of the current, next, first and
 * last levels through Fill. The page is a template over the config type, so one body serves
 * several kinds of station.
 */
#include "game/ui/StationUpgradesViews.h"

#include "engine/scene/Node.h"
#include "game/progress/GameDataUpgradeConfig.h"
#include "game/ui/UpgradesSettingView.h"

namespace pawlish {

namespace {

// Every entry of one ladder has its kind's type; the loader builds them so.
template <class Config>
const Config& As(const UpgradeConfig& entry) {
  // The cast is unchecked: an entry of another kind would be read as the wrong type, so a page
  // must be given its own ladder.
  return static_cast<const Config&>(entry);
}

// The field is a pointer to member, so the same code reads speed, numberOf or revenue, whatever
// their number type. Without a next level the row gets the current value alone, as there is
// nothing to compare it with.
template <class Config, class Value>
void Fill(UpgradesSettingView& row, Value Config::*field, const UpgradeConfig& current, const UpgradeConfig* next,
          const UpgradeConfig& first, const UpgradeConfig& last) {
  const float now = static_cast<float>(As<Config>(current).*field);
  if (!next) {
    row.Init(now);
    return;
  }
  row.Init(now, static_cast<float>(As<Config>(*next).*field), static_cast<float>(As<Config>(first).*field),
           static_cast<float>(As<Config>(last).*field));
}

}  // namespace

template <class Config, UpgradeType Kind>
void SpeedAndCountUpgradesView<Config, Kind>::Awake() {
  Build();
  speedSetting = &AddSetting("SpeedSetting", "Service", "s");
  countSetting = &AddSetting("CountSetting", "Stations");
}

template <class Config, UpgradeType Kind>
void SpeedAndCountUpgradesView<Config, Kind>::InitSettings(const UpgradeConfig& current, const UpgradeConfig* next,
                                                           const UpgradeConfig& first, const UpgradeConfig& last) {
  // A property the next level leaves as it is gets no row.
  if (next) {
    speedSetting->GetNode().SetActive(As<Config>(current).speed != As<Config>(*next).speed);
    countSetting->GetNode().SetActive(As<Config>(current).numberOf != As<Config>(*next).numberOf);
  }
  Fill(*speedSetting, &Config::speed, current, next, first, last);
  Fill(*countSetting, &Config::numberOf, current, next, first, last);
}

template <class Config, UpgradeType Kind>
void RevenueUpgradesView<Config, Kind>::Awake() {
  Build();
  priceSetting = &AddSetting("PriceSetting", "Revenue");
}

template <class Config, UpgradeType Kind>
void RevenueUpgradesView<Config, Kind>::InitSettings(const UpgradeConfig& current, const UpgradeConfig* next,
                                                     const UpgradeConfig& first, const UpgradeConfig& last) {
  Fill(*priceSetting, &Config::revenue, current, next, first, last);
}

// The member bodies live in this source file, so each kind in use has to be instantiated here; a
// new page without such a line would fail to link.
template class SpeedAndCountUpgradesView<BathUpgradesConfig, UpgradeType::Bath>;
template class SpeedAndCountUpgradesView<GroomingTableUpgradesConfig, UpgradeType::GroomingTable>;
template class SpeedAndCountUpgradesView<FoodDispenserUpgradesConfig, UpgradeType::FoodDispenser>;
template class RevenueUpgradesView<GroomingStyleUpgradesConfig, UpgradeType::GroomingStyle>;
template class RevenueUpgradesView<PetFoodUpgradesConfig, UpgradeType::PetFood>;
template class RevenueUpgradesView<ToysUpgradesConfig, UpgradeType::Toys>;

}  // namespace pawlish
