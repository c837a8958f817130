#pragma once
// A game on a fake clock with its own data folder and a small, fixed set of bundles, for the
// purchase front and the grants.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakePurchaseService.h"
#include "engine/services/SandboxStore.h"
#include "game/level/GameManager.h"
#include "game/progress/FakeClockGame.h"
#include "game/store/IAPManager.h"

namespace pawlish {

inline IAPBundle MoneyBundle(std::string id, int gems, float price) {
  IAPBundle b;
  b.shopId = std::move(id);
  b.bundleName = b.shopId;
  b.gemsAmount = gems;
  b.bundlePrice = {CurrencyType::RealCurrency, price};
  return b;
}

inline SandboxCatalogue TestCatalogue() {
  return {{"gems_bag", {"Bag of Gems", 4.99, 5.49, 800}}, {"gems_handful", {"Handful of Gems", 0.99, 1.09, 160}}};
}

class StoreGame : public FakeClockGame {
 protected:
  void SetUp() override {
    FakeClockGame::SetUp();
    Configure();
  }
  // The bundles this fixture's tests buy.
  void Configure() {
    Config().iAPBundles = {MoneyBundle("gems_bag", 150, 4.99f), MoneyBundle("gems_handful", 20, 0.99f)};
  }
  std::filesystem::path Ledger() const { return PrefsFile().parent_path() / "store-ledger.json"; }

  SandboxStore& InstallSandbox(int failFirst = 0) {
    SandboxStoreOptions options;
    options.ledgerFile = Ledger();
    options.catalogue = TestCatalogue();
    options.failFirstInitializations = failFirst;
    sandbox = &static_cast<SandboxStore&>(
        CurrentGame().Emplace<PurchaseService>(std::make_unique<SandboxStore>(std::move(options))));
    return *sandbox;
  }
  FakePurchaseService& InstallFake() {
    fake = &static_cast<FakePurchaseService&>(
        CurrentGame().Emplace<PurchaseService>(std::make_unique<FakePurchaseService>()));
    return *fake;
  }
  FakeAnalytics& InstallAnalytics() {
    analytics = &static_cast<FakeAnalytics&>(CurrentGame().Emplace<Analytics>(std::make_unique<FakeAnalytics>()));
    return *analytics;
  }
  // A restart on the same folder with a fresh sandbox store, the game manager up and the store
  // answered.
  void RestartWithSandbox() {
    Restart();
    Configure();
    InstallSandbox();
    GameManager::Instance();
    Pump();
  }
  // Until the store and the game loop have nothing left to say to each other.
  void Pump() {
    for (int i = 0; i < 100; ++i) {
      if (sandbox) sandbox->Settle();
      if (CurrentGame().Queue().Drain() == 0) break;
    }
  }
  int Gems() { return Player().HardCurrency(); }
  std::vector<std::string> States() {
    std::vector<std::string> out;
    for (const auto& entry : sandbox->Ledger()) out.push_back(entry.state);
    return out;
  }

  SandboxStore* sandbox = nullptr;
  FakePurchaseService* fake = nullptr;
  FakeAnalytics* analytics = nullptr;
};

}  // namespace pawlish
