#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class SkeletonAnimation;

// Keeps the places a character carries things at (the assistant's hand slots, a visitor's pet
// place) on the bones of its figure, so what it holds moves with its hands.  Looks only: the
// slots' contents and every rule stay as they are; without drawing (headless) the places stay
// where they were built.
class CarryAtBones : public Component {
 public:
  struct Hold {
    std::string place;  // child path of the character's node
    std::string bone;
    Vec2 offset;        // from the bone, in world units, as the figure faces right
  };

  static CarryAtBones& Add(Node& character, std::vector<Hold> holds);

  void LateUpdate(float dt) override;

  std::vector<Hold> holds;

 private:
  bool Resolve();

  Ref<SkeletonAnimation> figure_;
  std::vector<Ref<Node>> places_;
  std::vector<int> bones_;
};

}  // namespace pawlish
