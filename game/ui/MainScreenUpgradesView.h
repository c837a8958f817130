#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Animator;

// The upgrades button glows ("Active") while some upgrade can be bought.
class MainScreenUpgradesView : public Component {
 public:
  void Update(float dt) override;

  Ref<Animator> animator;
  bool showingActive = false;
};

}  // namespace pawlish
