/*
 * Turns a node tree into a flat list of things to draw. The layout's walk supplies each node with
 * its placement, the node's drawable components become items carrying a copy of it, and sorting by
 * placement key gives the draw order. Items point at the components, so the list must not outlive
 * them.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>

#include "engine/render/QuadBatch.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

namespace pawlish {

std::vector<DrawItem> CollectDrawItems(const Node& root, const ScreenLayout& layout) {
  std::vector<DrawItem> items;
  layout.Walk(root, [&](const Node& node, const Placement& placement) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      const Component& c = node.ComponentAt(i);
      if (!c.IsActiveAndEnabled()) continue;
      // The first matching type decides the kind; a component matching none is left out.
      if (dynamic_cast<const Sprite*>(&c))
        items.push_back({DrawItem::Kind::Sprite, &c, placement});
      else if (dynamic_cast<const Image*>(&c))
        items.push_back({DrawItem::Kind::Image, &c, placement});
      else if (dynamic_cast<const Text*>(&c))
        items.push_back({DrawItem::Kind::Text, &c, placement});
      else if (dynamic_cast<const QuadBatch*>(&c))
        items.push_back({DrawItem::Kind::Quads, &c, placement});
    }
  });
  // Stable: items of one node share a key and keep their component order.
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.placement.key < b.placement.key; });
  return items;
}

}  // namespace pawlish
