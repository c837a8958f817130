#pragma once
// The six upgrade ladders.  Entry n of a ladder describes upgrade level n; entry 0 is the salon
// before any purchase.  Pictures are asset paths relative to the content folder.
#include <string>

#include "game/core/Enums.h"

namespace pawlish {

class UpgradeConfig {
 public:
  std::string sprite;
  int levelAvailable = 0;  // smallest level index at which this step may be bought
  int softCurrency = 0;    // coins
  int hardCurrency = 0;    // gems
  float time = 0.0f;       // seconds the upgrade takes
  int recommendOrder = 0;  // 0 or less: never recommended

  virtual ~UpgradeConfig() = default;
  virtual pawlish::UpgradeType UpgradeType() const = 0;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("levelAvailable", levelAvailable);
    v("softCurrency", softCurrency);
    v("hardCurrency", hardCurrency);
    v("time", time);
    v("recommendOrder", recommendOrder);
  }
  // Every picture field with its key, for reference checks.
  template <class F>
  void Pictures(F&& f) {
    f("sprite", sprite);
  }

 protected:
  UpgradeConfig() = default;
  UpgradeConfig(const UpgradeConfig&) = default;
  UpgradeConfig& operator=(const UpgradeConfig&) = default;
};

class BathUpgradesConfig : public UpgradeConfig {
 public:
  int revenue = 0;  // carried; the game does not act on it
  float speed = 0.0f;  // seconds of one bath
  int numberOf = 0;    // bath stations; above 1 the second bath is there

  pawlish::UpgradeType UpgradeType() const override { return pawlish::UpgradeType::Bath; }
  template <class V>
  void Fields(V& v) {
    UpgradeConfig::Fields(v);
    v("revenue", revenue);
    v("speed", speed);
    v("numberOf", numberOf);
  }
};

class GroomingTableUpgradesConfig : public UpgradeConfig {
 public:
  float speed = 0.0f;  // seconds of one grooming
  int numberOf = 0;    // grooming tables; above 1 the second table is there

  pawlish::UpgradeType UpgradeType() const override { return pawlish::UpgradeType::GroomingTable; }
  template <class V>
  void Fields(V& v) {
    UpgradeConfig::Fields(v);
    v("speed", speed);
    v("numberOf", numberOf);
  }
};

class GroomingStyleUpgradesConfig : public UpgradeConfig {
 public:
  int revenue = 0;  // coins added to a grooming service

  pawlish::UpgradeType UpgradeType() const override { return pawlish::UpgradeType::GroomingStyle; }
  template <class V>
  void Fields(V& v) {
    UpgradeConfig::Fields(v);
    v("revenue", revenue);
  }
};

class FoodDispenserUpgradesConfig : public UpgradeConfig {
 public:
  float speed = 0.0f;  // seconds to produce one food packet
  int numberOf = 0;    // shown on the upgrades screen

  pawlish::UpgradeType UpgradeType() const override { return pawlish::UpgradeType::FoodDispenser; }
  template <class V>
  void Fields(V& v) {
    UpgradeConfig::Fields(v);
    v("speed", speed);
    v("numberOf", numberOf);
  }
};

class PetFoodUpgradesConfig : public UpgradeConfig {
 public:
  std::string petFoodSprite;
  int revenue = 0;  // coins paid for food

  pawlish::UpgradeType UpgradeType() const override { return pawlish::UpgradeType::PetFood; }
  template <class V>
  void Fields(V& v) {
    UpgradeConfig::Fields(v);
    v("petFoodSprite", petFoodSprite);
    v("revenue", revenue);
  }
  template <class F>
  void Pictures(F&& f) {
    UpgradeConfig::Pictures(f);
    f("petFoodSprite", petFoodSprite);
  }
};

class ToysUpgradesConfig : public UpgradeConfig {
 public:
  std::string item1Sprite;
  std::string item2Sprite;
  std::string item3Sprite;
  int revenue = 0;  // coins paid per toy

  pawlish::UpgradeType UpgradeType() const override { return pawlish::UpgradeType::Toys; }
  template <class V>
  void Fields(V& v) {
    UpgradeConfig::Fields(v);
    v("item1Sprite", item1Sprite);
    v("item2Sprite", item2Sprite);
    v("item3Sprite", item3Sprite);
    v("revenue", revenue);
  }
  template <class F>
  void Pictures(F&& f) {
    UpgradeConfig::Pictures(f);
    f("item1Sprite", item1Sprite);
    f("item2Sprite", item2Sprite);
    f("item3Sprite", item3Sprite);
  }
};

}  // namespace pawlish
