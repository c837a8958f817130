/*
 * Applies the speed-up booster: with a coefficient of 0.5 and a minimum of 2, 10 becomes 5 and 3
 * becomes 2.
 */
#include "game/floor/StationDuration.h"

#include <algorithm>

#include "game/progress/GameDataManager.h"

namespace pawlish {

float BoostedDuration(float duration, bool boostedTime) {
  if (!boostedTime) return duration;
  const GameData& config = GameDataManager::Instance().gameData;
  return std::max(duration * config.GetSpeedUpCoefficient(), config.GetMinimalServiceDuration());
}

}  // namespace pawlish
