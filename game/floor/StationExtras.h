#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

namespace pawlish {

class BathServiceView;
class GroomingServiceView;
class FoodDispenserView;

// The small moving pictures a working station shows, each on an animator the station's view
// plays: the bath's water and bubble shower of each upgrade level, its glints and bubble
// curtain; the grooming table's smoke puffs, fur chunks and clothes; the dispenser's bottle and
// treats.  `order` is the station picture's draw order.
void BuildBathExtras(Node& station, BathServiceView& view, int order);
void BuildGroomingExtras(Node& station, GroomingServiceView& view, int order);
void BuildDispenserExtras(Node& station, FoodDispenserView& view, Animator& handle, int order);

}  // namespace pawlish
