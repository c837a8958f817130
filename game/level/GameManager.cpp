#include "game/level/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/core/LevelsSetData.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/CustomEventsController.h"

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

LevelManager* GameManager::GetLevelManager() {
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
  CustomEventsController::LevelProgress(PlayerData::Instance().CurrentLevelIndex() + 1, false);
}

void GameManager::OnLevelWin() {
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentLevelIndex(PlayerData::SaturatedSum(player.CurrentLevelIndex(), 1));
  player.SetLives(PlayerData::SaturatedSum(player.Lives(), 1));
  CustomEventsController::LevelProgress(player.CurrentLevelIndex(), true);
}

int GameManager::GetCurrentLevelReward() {
  LevelManager* level = RequireLevelManager("GetCurrentLevelReward");
  return level ? level->levelStats.TotalCoins(level->currentAdditionalGoals) : 0;
}

void GameManager::AddCurrentLevelRewards(float coefficient) {
  const int total = GetCurrentLevelReward();
  PlayerData& player = PlayerData::Instance();
  // In double and clamped before the cast: a float beyond the int range has no int value.
  const double reward = std::floor(static_cast<double>(total) * static_cast<double>(coefficient));
  player.AddSoftCurrency(std::isfinite(reward) ? static_cast<int64_t>(std::clamp(reward, 0.0, double{PlayerData::MAX_AMOUNT})) : 0);
}

}  // namespace pawlish
