#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Animator;

// The map button glows ("Active") while idle income waits to be collected.
class MainScreenMapView : public Component {
 public:
  void Update(float dt) override;

  Ref<Animator> animator;
  bool showingActive = false;
};

}  // namespace pawlish
