#include "game/floor/StationPicture.h"

#include <algorithm>

namespace pawlish {

bool StationPicture::Working() const {
  if (!animator) return false;
  const std::string& state = animator->CurrentState();
  return std::find(workingStates.begin(), workingStates.end(), state) != workingStates.end();
}

void StationPicture::LateUpdate(float /*dt*/) {
  if (sprite) sprite->picture = Working() ? workingPicture : idlePicture;
}

}  // namespace pawlish
