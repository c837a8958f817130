#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Button;
class ShopBundleView;
class ShopItemView;

// The shop: the authored bundle cards, two to a column, then the single-item tiles in their
// rows.  Money bundles are sold by the store; coin and gem bundles go to the screen manager
// through onPurchase.  Columns that do not fit the panel are reached with the arrows or the
// mouse wheel, a column at a time, or by swiping the panel.
class ShopPopup : public AnimatedPopup {
 public:
  ShopPopup() {
    currencyCounterActive = true;
    showPlusButtons = false;
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Back at the first column, then shown.
  void Show() override;
  void OnCloseClick();
  void Purchase(const std::string& shopId);
  // The entry's own purchase, as its button does it, with the entry scrolled into view first;
  // false for an id the shop does not list.
  bool PurchaseEntry(const std::string& shopId);

  // Scrolls by whole columns (positive: towards the end), within the list.
  void ScrollColumns(int columns);
  // A swipe over the panel of `units` canvas units (negative: to the left, towards the end).
  void Swipe(float units);
  int FirstVisibleColumn() const { return firstColumn_; }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  // Whether the entry is among the columns on show.
  bool EntryVisible(const std::string& shopId) const;
  bool ArrowsShown() const;

  Callback<const std::string&> onPurchase;
  std::vector<Ref<ShopBundleView>> shopBundleViews;
  std::vector<Ref<ShopItemView>> shopItemViews;
  Ref<Button> arrowLeft;
  Ref<Button> arrowRight;

 private:
  struct Entry {
    Ref<Node> node;
    size_t row = 0;
    std::string shopId;
  };
  struct Column {
    float width = 0;
    bool cards = false;  // bundle cards, else item tiles
    std::vector<Entry> entries;
  };
  // Places the columns from the first one on that fit; the others are switched off.
  void Layout();
  // The first column from which the last one still shows.
  int LastFirstColumn() const;
  int ColumnOf(const std::string& shopId) const;

  std::vector<Column> columns_;
  int firstColumn_ = 0;
  Subscription wheel_;
  bool swiping_ = false;
  Vec2 swipeFrom_;
};

}  // namespace pawlish
