/*
 * Passes the screens' level requests on to the scene's LevelManager and keeps the player's record
 * in step with them: a life spent at the start, the level index moved on and a life given back at
 * a win, coins added as reward. It also grants bundles, which arrive by shop id or as a bundle and
 * share one path of check, notification, grant, payment and save. Level calls go through
 * RequireLevelManager, which logs and yields null when the scene has no level.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/core/LevelsSetData.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/CustomEventsController.h"
#include "game/store/IAPManager.h"

namespace pawlish {

GameManager& GameManager::Instance() { return Game::Current().SceneSingleton<GameManager>(); }

bool GameManager::Pause() { return Game::CurrentPaused(); }

void GameManager::SetPause(bool value) {
  if (Game::HasCurrent()) Game::Current().SetPaused(value);
}

const LevelData& GameManager::SelectLevel(int index) {
  const GameData& config = GameDataManager::Instance().gameData;
  return pawlish::SelectLevel(config.mainLevelsSet, config.loopedLevelsSet, index);
}

const LevelData& GameManager::SelectCurrentLevel() { return SelectLevel(PlayerData::Instance().CurrentLevelIndex()); }

void GameManager::Awake() {
  // Subscribed before the store is set up, so a purchase reported during Init is heard too.
  purchaseSubscription_ = IAPManager::Instance().onProductPurchased.Subscribe([this](const std::string& id) { Purchase(id); });
  InitShop();
}

void GameManager::InitShop() {
  std::vector<std::string> products;
  // Bundles priced in coins or gems are not registered with the store; their price is taken from
  // the player's counters in Pay.
  for (const IAPBundle& bundle : GameDataManager::Instance().gameData.iAPBundles)
    if (bundle.bundlePrice.currencyType == CurrencyType::RealCurrency) products.push_back(bundle.shopId);
  IAPManager::Instance().Init(products);
}

void GameManager::Purchase(const std::string& shopId) {
  const IAPBundle* bundle = GameDataManager::Instance().gameData.GetIAPBundle(shopId);
  if (!bundle) {
    Log::Info("ShopId " + shopId + " not found");
    return;
  }
  // A copy: the grant saves, and a configuration change must not pull the bundle from under it.
  Purchase(IAPBundle(*bundle));
}

void GameManager::Purchase(const IAPBundle& bundle) {
  // Tested against the balance before the grant, so a bundle cannot be paid for with its own
  // contents: with 50 coins, a bundle that costs 100 and holds 200 is refused.
  if (!CanPay(bundle.bundlePrice)) {
    Log::Info("No available currency");
    return;
  }
  onPurchaseSuccessful(bundle);
  PlayerData& player = PlayerData::Instance();
  player.AddHardCurrency(bundle.gemsAmount);
  player.AddSoftCurrency(bundle.coinsAmount);
  for (const BoosterPack& pack : bundle.boosters) player.AddBoosterCount(pack.boosterType, pack.amount);
  for (const PowerUpPack& pack : bundle.powerUps)
    player.SetPowerupsCount(PlayerData::SaturatedSum(player.PowerupsCount(), pack.amount));
  if (bundle.infiniteLivesTime > 0) player.ActivateInfiniteLives(bundle.infiniteLivesTime);
  Log::Info("Payment: " + Locale::Current().FormatGeneral(bundle.bundlePrice.price) + "   " +
            ToString(bundle.bundlePrice.currencyType));
  Pay(bundle.bundlePrice);
  // The boosters ride on a later write; write now so every content of a paid bundle is saved.
  player.Save();
}

bool GameManager::CanPay(const IAPPrice& price) {
  const PlayerData& player = PlayerData::Instance();
  switch (price.currencyType) {
    case CurrencyType::SoftCurrency: return price.price <= static_cast<float>(player.SoftCurrency());
    case CurrencyType::HardCurrency: return price.price <= static_cast<float>(player.HardCurrency());
    case CurrencyType::RealCurrency: return true;  // the store has charged
  }
  return false;
}

// Takes only coins or gems; a real-money price changes no counter here. A price of 99.9 takes 99,
// and a negative one is clamped to 0 so that paying can never add currency.
void GameManager::Pay(const IAPPrice& price) {
  PlayerData& player = PlayerData::Instance();
  // Cut to a whole amount, held in range: a damaged price must not wrap around.
  const auto amount = static_cast<int64_t>(std::clamp(std::trunc(double{price.price}), 0.0, double{PlayerData::MAX_AMOUNT}));
  if (price.currencyType == CurrencyType::HardCurrency) player.AddHardCurrency(-amount);
  if (price.currencyType == CurrencyType::SoftCurrency) player.AddSoftCurrency(-amount);
}

LevelManager* GameManager::GetLevelManager() {
  // Searched again when the reference is empty, so a level that appears later is still found.
  if (!levelManager_) {
    if (LevelManager* found = GetScene().Root().GetComponentInChildren<LevelManager>(true)) SetLevelManager(found);
  }
  return levelManager_.Get();
}

void GameManager::SetLevelManager(LevelManager* manager) { levelManager_ = manager; }

LevelManager* GameManager::RequireLevelManager(const char* operation) {
  LevelManager* level = GetLevelManager();
  if (!level) Log::Error(std::string("GameManager.") + operation + ": the scene has no LevelManager");
  return level;
}

void GameManager::SetLevelBoosts(bool chargeUp, bool speedUpServices, bool doubleUpEarnings) {
  if (LevelManager* level = RequireLevelManager("SetLevelBoosts"))
    level->SetLevelBoosts(chargeUp, speedUpServices, doubleUpEarnings);
}

void GameManager::SetupLevel() {
  if (LevelManager* level = RequireLevelManager("SetupLevel")) level->SetupLevel(SelectCurrentLevel());
}

// The level starts before the life is taken, and without a LevelManager no life is lost.
// OnLevelWin gives a life back, so from 3 lives a start leaves 2 and a win returns to 3.
void GameManager::StartLevel() {
  LevelManager* level = RequireLevelManager("StartLevel");
  if (!level) return;
  level->StartLevel();
  PlayerData& player = PlayerData::Instance();
  if (!player.InfiniteLivesActive()) player.SetLives(PlayerData::SaturatedSum(player.Lives(), -1));
}

void GameManager::StartSecondChance() {
  if (LevelManager* level = RequireLevelManager("StartSecondChance")) level->StartSecondChance();
}

void GameManager::Quit() {
  LevelManager* level = RequireLevelManager("Quit");
  if (!level) return;
  level->Quit();
  // The index has not moved, so 1 is added to get the 1-based number: quitting at index 4 reports
  // level 5 as not won.
  CustomEventsController::LevelProgress(PlayerData::Instance().CurrentLevelIndex() + 1, false);
}

void GameManager::OnLevelWin() {
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentLevelIndex(PlayerData::SaturatedSum(player.CurrentLevelIndex(), 1));
  player.SetLives(PlayerData::SaturatedSum(player.Lives(), 1));
  // Read after the index moved on, so no 1 is added: a win at index 4 stores 5 and reports level
  // 5, the same number Quit would report.
  CustomEventsController::LevelProgress(player.CurrentLevelIndex(), true);
}

// Counts from the level's statistics, which UnloadLevel clears, so rewards have to be read before
// the level is unloaded.
int GameManager::GetCurrentLevelReward() {
  LevelManager* level = RequireLevelManager("GetCurrentLevelReward");
  return level ? level->levelStats.TotalCoins(level->currentAdditionalGoals) : 0;
}

// Rounds down: 75 coins with a coefficient of 1.5 give 112.5 and add 112. A negative, infinite or
// NaN product adds nothing.
void GameManager::AddCurrentLevelRewards(float coefficient) {
  const int total = GetCurrentLevelReward();
  PlayerData& player = PlayerData::Instance();
  // In double and clamped before the cast: a float beyond the int range has no int value.
  const double reward = std::floor(static_cast<double>(total) * static_cast<double>(coefficient));
  player.AddSoftCurrency(std::isfinite(reward) ? static_cast<int64_t>(std::clamp(reward, 0.0, double{PlayerData::MAX_AMOUNT})) : 0);
}

}  // namespace pawlish
