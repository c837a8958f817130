#pragma once
// What the shop lists and how bundle contents are written, authored in content/shop.json:
//   "bundles":      shopIds of the bundle cards, in order (two to a column);
//   "itemRows":     rows of single-item tiles by shopId (gems above, coins below);
//   "itemPatterns": per content kind, the counter pattern ("<N>" is the count) and the icon.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/ContentReader.h"
#include "game/core/Enums.h"

namespace pawlish {

struct ShopContent {
  struct ItemPattern {
    ShopBundleItem shopBundleItem;
    std::string counterTextPattern;
    std::string itemIcon;  // a picture path
  };

  // A bad entry is logged and left out; a kind without a pattern gets the bare count.
  static ShopContent Parse(const Json& document, const std::string& file);
  static ShopContent Load(const std::filesystem::path& path);
  // The current game's, read from its content folder on first use.
  static const ShopContent& Current();

  // The pattern of a kind; every kind has one after Parse.
  const ItemPattern& PatternOf(ShopBundleItem kind) const;

  std::vector<std::string> bundles;
  std::vector<std::vector<std::string>> itemRows;
  std::vector<ItemPattern> itemPatterns;  // in the order of the kinds' values
};

}  // namespace pawlish
