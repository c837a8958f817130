// The salon record's item shelves.
#include "game/floor/StationFactory.h"

#include "engine/scene/Sprite.h"
#include "game/floor/SalonLoader.h"
#include "game/floor/ShopNode.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

using namespace salon;

InteractableNode* BuildShelf(const StationSite& site) {
  const Reader& r = site.entry;
  const Vec2 at = site.at;
  ItemType item{};
  // FOOD is a valid item type, so parsing alone would let it through.
  if (!TryParse(r.Str("item"), item) || item == ItemType::FOOD) {
    r.Fail(r.entry["item"], "a shelf holds a toy: ITEM_1, ITEM_2 or ITEM_3");
    return nullptr;
  }
  Node& node = site.node();
  auto& shelf = node.AddComponent<ShopNode>();
  shelf.shopItem = item;
  // This needs the toy values of the enum to be consecutive: ITEM_1 gives toy1, and ITEM_3 gives
  // toy3 only if its value is two higher.
  const std::string stem = "toy" + std::to_string(static_cast<int>(item) - static_cast<int>(ItemType::ITEM_1) + 1);
  shelf.itemPrefab = ItemTemplate(item, stem, UpgradeType::Toys);
  const int order = SalonLoader::DepthOrder(at.y);
  const StationLook look{"art/salon/shelf.svg", "", {1.6f, 2.0f}};
  // Finish looks this child up by the name "Picture" to place the press halo one layer behind it.
  shelf.activeView = &Picture(node, "Picture", look.idle, look.size, order).GetNode();
  // The toys on show follow the upgrade level, like the ones handed out.
  for (float x : {-0.38f, 0.38f}) {
    // Starts with the level 1 picture, one layer in front of the shelf; FollowItemUpgrades
    // registers the picture of each level.
    Sprite& toy = Picture(node, "Toy", "art/items/" + stem + "_1.svg", ITEM_SIZE, order + 1);
    toy.GetNode().SetLocalPosition({x, 1.02f});
    FollowItemUpgrades(toy.GetNode(), toy, stem, UpgradeType::Toys);
  }
  ShownByUpgrade(site.upgrades(), node, UpgradeType::Toys, false);
  site.Finish(shelf, look);
  return &shelf;
}

}  // namespace pawlish
