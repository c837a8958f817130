#pragma once
#include "engine/scene/Component.h"

namespace pawlish {

// A button's way to the game's store page, `playStoreLink` of the configuration.
class PlayStoreOpener : public Component {
 public:
  bool OpenPlayStore();
};

}  // namespace pawlish
