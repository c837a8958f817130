/*
 * Turns counter writes into level events and works out the level's coin total, with conversion
 * rates read from the game data on each call.
 */
#include "game/level/LevelStats.h"

#include "game/progress/GameDataManager.h"

namespace pawlish {

void LevelStats::StatValue::SetValue(int value) {
  // The new total is stored before the event goes out, so a listener that reads Value() already
  // sees it. Going from 10 to 15 sends 5.
  const int old = value_;
  value_ = value;
  if (sink_) sink_(eventType, value - old);
}

void LevelStats::Clear() {
  Coins.Clear();
  Likes.Clear();
  Smiles.Clear();
}

int LevelStats::CoinsFromLikes() const { return Likes.Value() * GameDataManager::Instance().gameData.GetRevenuePerLike(); }

int LevelStats::CoinsFromSmiles() const {
  return Smiles.Value() * GameDataManager::Instance().gameData.GetRevenuePerSmile();
}

int LevelStats::CoinsFromAdditionalGoal(const LevelGoal& /*goal*/) const {
  return GameDataManager::Instance().gameData.GetRevenuePerAdditionalLevelGoal();
}

int LevelStats::CoinsFromAdditionalGoals(const std::vector<LevelGoal>& goals) const {
  int sum = 0;
  for (const LevelGoal& goal : goals) sum += CoinsFromAdditionalGoal(goal);
  return sum;
}

int LevelStats::TotalCoins(const std::vector<LevelGoal>& additionalGoals) const {
  return CoinsFromAdditionalGoals(additionalGoals) + CoinsFromLikes() + CoinsFromSmiles() + Coins.Value();
}

}  // namespace pawlish
