#pragma once
// The six station pages of the upgrades screen: each knows its kind and the rows it compares.
#include "engine/scene/Ref.h"
#include "game/ui/UpgradesView.h"

namespace pawlish {

// Stations with a service time and a count: bath, grooming table, food dispenser.
template <class Config, pawlish::UpgradeType Kind>
class SpeedAndCountUpgradesView : public UpgradesView {
 public:
  void Awake() override;
  pawlish::UpgradeType UpgradeType() const override { return Kind; }

  Ref<UpgradesSettingView> speedSetting;
  Ref<UpgradesSettingView> countSetting;

 protected:
  void InitSettings(const UpgradeConfig& current, const UpgradeConfig* next, const UpgradeConfig& first,
                    const UpgradeConfig& last) override;
};

// Stations whose level raises what they pay: grooming style, pet food, toys.
template <class Config, pawlish::UpgradeType Kind>
class RevenueUpgradesView : public UpgradesView {
 public:
  void Awake() override;
  pawlish::UpgradeType UpgradeType() const override { return Kind; }

  Ref<UpgradesSettingView> priceSetting;

 protected:
  void InitSettings(const UpgradeConfig& current, const UpgradeConfig* next, const UpgradeConfig& first,
                    const UpgradeConfig& last) override;
};

class BathUpgradesConfig;
class GroomingTableUpgradesConfig;
class FoodDispenserUpgradesConfig;
class GroomingStyleUpgradesConfig;
class PetFoodUpgradesConfig;
class ToysUpgradesConfig;

using BathUpgradesView = SpeedAndCountUpgradesView<BathUpgradesConfig, UpgradeType::Bath>;
using GroomingTableUpgradesView = SpeedAndCountUpgradesView<GroomingTableUpgradesConfig, UpgradeType::GroomingTable>;
using FoodDispenserUpgradesView = SpeedAndCountUpgradesView<FoodDispenserUpgradesConfig, UpgradeType::FoodDispenser>;
using GroomingStyleUpgradesView = RevenueUpgradesView<GroomingStyleUpgradesConfig, UpgradeType::GroomingStyle>;
using PetFoodUpgradesView = RevenueUpgradesView<PetFoodUpgradesConfig, UpgradeType::PetFood>;
using ToysUpgradesView = RevenueUpgradesView<ToysUpgradesConfig, UpgradeType::Toys>;

}  // namespace pawlish
