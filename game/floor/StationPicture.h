#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"

namespace pawlish {

// Shows a station's working picture while its animator plays one of the working states, and the
// idle picture otherwise, so the views only drive animation states.
class StationPicture : public Component {
 public:
  void LateUpdate(float dt) override;
  bool Working() const;
  // The pictures of that upgrade level (0 first), when the station has one per level; a level
  // past the lists reads their last.
  void ShowLevel(int level);

  Ref<Sprite> sprite;
  Ref<Animator> animator;
  std::string idlePicture;
  std::string workingPicture;
  std::vector<std::string> workingStates;
  std::vector<std::string> idleByLevel, workingByLevel;
};

}  // namespace pawlish
