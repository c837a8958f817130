#pragma once
#include <vector>

#include "engine/render/ScreenLayout.h"

namespace pawlish {

class Component;
class Node;

// One drawable component with where it lands.
struct DrawItem {
  enum class Kind { Sprite, Image, Text, Quads };
  Kind kind;
  const Component* component;
  Placement placement;
};

// The active and enabled Sprites, Images, Texts and QuadBatches below `root`, back to front.
// Several on one node keep their component order.
std::vector<DrawItem> CollectDrawItems(const Node& root, const ScreenLayout& layout);

}  // namespace pawlish
