#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace pawlish {

// Parses the listed skeletons each time it becomes active, so the first character of each kind
// does not stall a frame.
class SkeletalAnimationsPreloader : public Component {
 public:
  void OnEnable() override;
  void BindSkeletonAnimations() { skeletonAnimations.clear(); }

  std::vector<std::string> skeletonAnimations;  // files under the content folder
};

}  // namespace pawlish
