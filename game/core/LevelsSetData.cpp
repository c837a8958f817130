/*
 * Picks a level by trying the main set, the looped set and then fallbacks, and returns a
 * reference, so the sets must outlive its use.
 */
#include "game/core/LevelsSetData.h"

#include <string>

#include "engine/core/Log.h"

namespace pawlish {

const LevelData& SelectLevel(const LevelsSetData& mainSet, const LevelsSetData& loopedSet, int index) {
  const auto& main = mainSet.levelsOrder;
  const auto& looped = loopedSet.levelsOrder;
  if (index < 0) {
    Log::Error("SelectLevel: level index " + std::to_string(index) + " is negative; using level index 0");
    index = 0;
  }
  const size_t m = main.size();
  if (static_cast<size_t>(index) < m) return main[index];
  // With 10 main and 4 looped levels, index 15 gives (15 - 10) % 4 = 1, the second looped level.
  // The empty check also keeps the divisor above zero.
  if (!looped.empty()) return looped[(static_cast<size_t>(index) - m) % looped.size()];
  if (m > 0) {
    Log::Error("SelectLevel: level index " + std::to_string(index) + " is past the " + std::to_string(m) +
               " main levels and the looped level list is empty; playing the last main level");
    return main.back();
  }
  Log::Error("SelectLevel: both level lists are empty; playing a default level");
  // Static, so the returned reference outlives the call.
  static const LevelData defaultLevel;
  return defaultLevel;
}

}  // namespace pawlish
