#pragma once
#include "engine/scene/Node.h"

namespace pawlish {

// The loading screen's key art comes alive: the title breathes on its plate, the pets hop in
// turn, the assistant sways, and Play pulses once it shows.  Every loop ends with the screen.
void AnimateLoadingKeyArt(Node& screen);

}  // namespace pawlish
