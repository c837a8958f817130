/*
 * Picks the idle or working picture every frame from the animator's current state; ShowLevel swaps
 * the pair and applies it at once.
 */
#include "game/floor/StationPicture.h"

#include <algorithm>

namespace pawlish {

bool StationPicture::Working() const {
  if (!animator) return false;
  const std::string& state = animator->CurrentState();
  return std::find(workingStates.begin(), workingStates.end(), state) != workingStates.end();
}

void StationPicture::ShowLevel(int level) {
  auto at = [level](const std::vector<std::string>& list, std::string& out) {
    if (list.empty()) return;
    // With six pictures, level 9 reads index 5; an empty list leaves the current picture alone.
    out = list[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
  };
  at(idleByLevel, idlePicture);
  at(workingByLevel, workingPicture);
  if (sprite) sprite->picture = Working() ? workingPicture : idlePicture;
}

void StationPicture::LateUpdate(float /*dt*/) {
  if (sprite) sprite->picture = Working() ? workingPicture : idlePicture;
}

}  // namespace pawlish
