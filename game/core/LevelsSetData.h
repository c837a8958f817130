#pragma once
#include <vector>

#include "game/core/LevelData.h"

namespace pawlish {

// An ordered list of levels; the configuration holds a main set and a looped set.
struct LevelsSetData {
  std::vector<LevelData> levelsOrder;

  template <class V>
  void Fields(V& v) {
    v("levelsOrder", levelsOrder);
  }
};

// The level for a 0-based level index: the main set once, then the looped set for ever.  Content
// that cannot serve the index (an empty looped set, a negative index) logs an error and falls back
// to a level that exists, so a bad configuration never crashes a level start.
const LevelData& SelectLevel(const LevelsSetData& mainSet, const LevelsSetData& loopedSet, int index);

}  // namespace pawlish
