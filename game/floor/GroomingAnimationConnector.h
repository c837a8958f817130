#pragma once
#include "engine/scene/Ref.h"
#include "game/floor/AnimationConnector.h"
#include "game/floor/GroomingServiceView.h"

namespace pawlish {

// On the grooming tool: its animation calls the next smoke puff and the next fur chunks.
class GroomingAnimationConnector : public AnimationConnector {
 public:
  GroomingAnimationConnector() {
    Bind("NextSmoke", [this] { NextSmoke(); });
    Bind("NextFurs", [this] { NextFurs(); });
  }
  void NextSmoke() {
    if (serviceView) serviceView->NextSmoke();
  }
  void NextFurs() {
    if (serviceView) serviceView->NextFurs();
  }

  Ref<GroomingServiceView> serviceView;
};

}  // namespace pawlish
