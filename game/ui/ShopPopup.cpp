/*
 * Builds the shop's cards and tiles once, groups them into columns, and then shows a run of whole
 * columns that starts at firstColumn_. Arrows, wheel and swipes all end in ScrollColumns, which
 * clamps the new start and has Layout switch the entries on or off and place them. A buy button
 * calls its entry view's Purchase, and the view's onPurchase event is passed on as the popup's own
 * onPurchase. Awake must have run before Show or Layout, because Layout uses the arrows made
 * there.
 */
#include "game/ui/ShopPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/base/Game.h"
#include "game/ui/ShopContent.h"
#include "game/ui/ShopEntryView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr Vec2 PANEL{1720, 880};
constexpr Vec2 CARD{370, 330};
constexpr Vec2 TILE{176, 330};
// Centre of the upper row: below the frame's banner band.
constexpr float ROW_TOP = 130;

// The price on the buy button: a text for money, an icon and a number for coins and gems.
IAPPriceTextView& PriceButton(Node& parent, Vec2 size, Vec2 position, std::function<void()> onClick) {
  Button& button = ui::MakeButton(parent, "Buy", ui::UiArt("button_green"), "", size, position, std::move(onClick));
  Node& node = button.GetNode();
  IAPPriceTextView& price = node.AddComponent<IAPPriceTextView>();
  // Both forms of the price are built on the same spot, each in its own container, so the price
  // view can switch between them as a whole.
  price.realMoneyContainer = &ui::Rect(node, "Money", size);
  price.realMoneyText = &ui::Label(*price.realMoneyContainer, "Price", "", size.y * 0.42f, {size.x - 24, size.y - 20}, {0, 6});
  price.inGamePriceContainer = &ui::Rect(node, "InGame", size);
  price.inGameIcon = &ui::Picture(*price.inGamePriceContainer, "Icon", ui::Icon("coin"), {size.y * 0.55f, size.y * 0.55f},
                                  {-size.x * 0.25f, 6});
  price.inGamePriceText =
      &ui::Label(*price.inGamePriceContainer, "Price", "", size.y * 0.42f, {size.x * 0.55f, size.y - 20}, {size.x * 0.12f, 6});
  price.currencyIcons = {{CurrencyType::SoftCurrency, ui::Icon("coin")}, {CurrencyType::HardCurrency, ui::Icon("gem")}};
  return price;
}

std::string TilePicture(const std::string& shopId) { return ui::Icon(shopId); }

// The list runs between these, left-aligned; the arrows sit in the margins outside it.
constexpr float LIST_LEFT = -765;
// The width between the edges is 1530: three card columns take 3 * 370 + 2 * 20 = 1150, while four
// would need 1540 and do not fit.
constexpr float LIST_RIGHT = 765;
constexpr float CARD_GAP = 20;
constexpr float TILE_GAP = 12;
constexpr float GROUP_GAP = 30;  // between the cards and the tiles
constexpr float ARROW_X = 812;
constexpr float SWIPE_MIN = 60;  // canvas units

// Rows go downwards by a card's height plus 24: row 0 lies at 130, row 1 at 130 - 354 = -224.
float RowY(size_t row) { return ROW_TOP - static_cast<float>(row) * (CARD.y + 24); }

// A change of kind gives 30 in either direction; otherwise two card columns are 20 apart and two
// tile columns 12.
float Gap(bool cardsBefore, bool cards) { return cardsBefore != cards ? GROUP_GAP : cards ? CARD_GAP : TILE_GAP; }

}  // namespace

void ShopPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Shop", [this] { OnCloseClick(); }, PANEL);
  const ShopContent& content = ShopContent::Current();

  // Bundle cards, two to a column.
  for (size_t i = 0; i < content.bundles.size(); ++i) {
    const std::string& id = content.bundles[i];
    // The x of 0 is only a placeholder: Layout places the card once its column is on show.
    Image& back = ui::Picture(*panel, "Bundle_" + id, ui::UiArt("bundle_card"), CARD, {0, RowY(i % 2)});
    back.preserveAspect = false;
    Node& card = back.GetNode();
    card.SetActive(false);  // set up when first shown, with the popup
    ShopBundleView& view = card.AddComponent<ShopBundleView>();
    view.shopId = id;
    view.titleText = &ui::Label(card, "Title", "", 27, {CARD.x - 50, 50}, {-10, -34}, ui::TOP, ui::INK, false);
    // Two rows of three slots are made up front and left switched off, so a bundle's contents can
    // be filled in without building nodes.
    for (int r = 0; r < 2; ++r) {
      ShopBundleView::BundleRow row;
      row.container = &ui::Rect(card, "Row" + std::to_string(r), {CARD.x - 30, 90}, {0, 62.f - 90.f * r});
      row.container->SetActive(false);
      for (int s = 0; s < 3; ++s) {
        Node& slot = ui::Rect(*row.container, "Item" + std::to_string(s), {110, 90}, {-112.f + 112.f * s, 0});
        ShopBundleItemView& item = slot.AddComponent<ShopBundleItemView>();
        item.icon = &ui::Picture(slot, "Icon", ui::Icon("gem"), {58, 58}, {0, 14});
        item.counterText = &ui::Label(slot, "Count", "", 28, {115, 36}, {0, -28});
        slot.SetActive(false);
        row.items.emplace_back(&item);
      }
      view.rows.push_back(std::move(row));
    }
    // The button goes through the view's own Purchase, the same call PurchaseEntry makes, so both
    // ways to buy behave alike.
    view.priceTextView = &PriceButton(card, {250, 84}, {0, -CARD.y / 2 + 53}, [&view] { view.Purchase(); });
    view.flight = &card.AddComponent<FlyingGroupController>();
    view.onPurchase.Subscribe([this](const std::string& shopId) { Purchase(shopId); });
    shopBundleViews.emplace_back(&view);
    // An even index opens a column and the odd one after it joins in: five bundles give columns 0
    // to 2, the last with a single card.
    if (i % 2 == 0) columns_.push_back({CARD.x, true, {}});
    columns_.back().entries.push_back({&card, i % 2, id});
  }

  // Single-item tiles, one row under the other; a column holds the tiles of one place in the rows.
  const size_t firstTileColumn = columns_.size();
  for (size_t r = 0; r < content.itemRows.size() && r < 2; ++r)
    for (size_t c = 0; c < content.itemRows[r].size(); ++c) {
      const std::string& id = content.itemRows[r][c];
      Image& back = ui::Picture(*panel, "Item_" + id, ui::UiArt("panel"), TILE, {0, RowY(r)});
      back.preserveAspect = false;
      Node& tile = back.GetNode();
      tile.SetActive(false);
      ShopItemView& view = tile.AddComponent<ShopItemView>();
      view.shopId = id;
      ui::Picture(tile, "Picture", TilePicture(id), {130, 130}, {0, 62});
      view.countText = &ui::Label(tile, "Count", "", 40, {TILE.x - 20, 56}, {0, -38});
      view.priceTextView = &PriceButton(tile, {160, 76}, {0, -TILE.y / 2 + 48}, [&view] { view.Purchase(); });
      view.flight = &tile.AddComponent<FlyingGroupController>();
      view.onPurchase.Subscribe([this](const std::string& shopId) { Purchase(shopId); });
      shopItemViews.emplace_back(&view);
      while (columns_.size() <= firstTileColumn + c) columns_.push_back({TILE.x, false, {}});
      // Tiles with the same c share a column across both rows: after three card columns, c = 1
      // lands in column 4 from either row. The loop above adds the columns a longer second row
      // needs.
      columns_[firstTileColumn + c].entries.push_back({&tile, r, id});
    }
  if (content.itemRows.size() > 2) Log::Warning("Shop: only the first two rows of single items are shown");

  // Both arrows sit halfway between the rows, at (130 - 224) / 2 = -47.
  arrowLeft = &ui::MakeButton(*panel, "ArrowLeft", ui::UiArt("button_round"), "", {90, 90}, {-ARROW_X, RowY(0) / 2 + RowY(1) / 2},
                              [this] { ScrollColumns(-1); });
  // The same arrow picture serves both sides; the negative x scale mirrors it for the left one.
  ui::Picture(arrowLeft->GetNode(), "Arrow", ui::Icon("arrow"), {54, 54}).GetNode().SetLocalScale({-1, 1});
  arrowRight = &ui::MakeButton(*panel, "ArrowRight", ui::UiArt("button_round"), "", {90, 90}, {ARROW_X, RowY(0) / 2 + RowY(1) / 2},
                               [this] { ScrollColumns(1); });
  ui::Picture(arrowRight->GetNode(), "Arrow", ui::Icon("arrow"), {54, 54});
  // A press on the panel outside the buttons may be a swipe.
  PointerTarget& swipe = panel->AddComponent<PointerTarget>();
  swipe.onPointerDown.Subscribe([this](const PointerEvent& e) {
    swiping_ = true;
    swipeFrom_ = e.screen;
  });
  swipe.onPointerUp.Subscribe([this](const PointerEvent& e) {
    // The flag is cleared as it is read, so a release without a press on the panel before it does
    // nothing.
    if (!std::exchange(swiping_, false)) return;
    const Camera* camera = Game::Current().FindSingleton<Camera>();
    // Pointer positions are screen pixels while Swipe takes canvas units: at 2 pixels per unit, a
    // drag of 400 pixels counts as 200 units. Without a camera the two are taken as equal.
    const float pixelsPerUnit = camera ? ScreenLayout(*camera).Place(*panel).RectPixelScale() : 1.f;
    if (pixelsPerUnit > 0) Swipe((e.screen.x - swipeFrom_.x) / pixelsPerUnit);
  });
  Layout();
}

void ShopPopup::Swipe(float units) {
  // Short movements are taps; past that, a column per tile's width dragged, at least one.
  if (std::abs(units) < SWIPE_MIN) return;
  // A tile and its gap make 188 units: a drag of 60 rounds to 0 and is raised to 1 column, one of
  // 300 is about 1.6 and gives 2.
  const int columns = std::max(1, static_cast<int>(std::lround(std::abs(units) / (TILE.x + TILE_GAP))));
  ScrollColumns(units < 0 ? columns : -columns);
}

void ShopPopup::OnEnable() {
  // The wheel turns the list while the shop is up: away from the player goes back.
  if (Input* input = Game::Current().FindSingleton<Input>())
    wheel_ = input->onWheel.Subscribe([this](float notches) { ScrollColumns(notches > 0 ? -1 : 1); });
}

// Ends the subscription made in OnEnable, so the wheel does not scroll a shop that is not up.
void ShopPopup::OnDisable() { wheel_.Reset(); }

void ShopPopup::Show() {
  firstColumn_ = 0;
  Layout();
  AnimatedPopup::Show();
}

// Adds up widths and gaps from the last column backwards until the list is too narrow. With ten
// tile columns, eight take 8 * 176 + 7 * 12 = 1492 and a ninth makes 1680, so the result is 2. It
// is 0 when everything fits, or when there are no columns. The half unit of slack absorbs float
// rounding.
int ShopPopup::LastFirstColumn() const {
  float width = 0;
  for (int i = ColumnCount() - 1; i >= 0; --i) {
    const Column& column = columns_[static_cast<size_t>(i)];
    const float gap = i + 1 < ColumnCount() ? Gap(column.cards, columns_[static_cast<size_t>(i + 1)].cards) : 0.f;
    width += column.width + gap;
    if (width > LIST_RIGHT - LIST_LEFT + 0.5f) return i + 1;
  }
  return 0;
}

void ShopPopup::Layout() {
  float x = LIST_LEFT;
  bool full = false;
  for (int i = 0; i < ColumnCount(); ++i) {
    const Column& column = columns_[static_cast<size_t>(i)];
    bool shown = false;
    if (i >= firstColumn_ && !full) {
      if (i > firstColumn_) x += Gap(columns_[static_cast<size_t>(i - 1)].cards, column.cards);
      shown = x + column.width <= LIST_RIGHT + 0.5f;
      // Once one column does not fit, the later ones stay off even if they are narrow enough, so
      // the columns on show are an unbroken run.
      full = !shown;
    }
    for (const Entry& entry : column.entries)
      if (Node* node = entry.node.Get()) {
        node->SetActive(shown);
        if (shown) node->SetLocalPosition({x + column.width / 2, RowY(entry.row)});
      }
    if (shown) x += column.width;
  }
  const bool scrolls = LastFirstColumn() > 0;
  arrowLeft->GetNode().SetActive(scrolls);
  arrowRight->GetNode().SetActive(scrolls);
  arrowLeft->interactable = firstColumn_ > 0;
  arrowRight->interactable = firstColumn_ < LastFirstColumn();
}

void ShopPopup::ScrollColumns(int columns) {
  const int first = std::clamp(firstColumn_ + columns, 0, LastFirstColumn());
  // At either end of the list the clamp gives the old position back, and there is nothing to lay
  // out again.
  if (first == firstColumn_) return;
  firstColumn_ = first;
  Layout();
}

int ShopPopup::ColumnOf(const std::string& shopId) const {
  for (int i = 0; i < ColumnCount(); ++i)
    for (const Entry& entry : columns_[static_cast<size_t>(i)].entries)
      if (entry.shopId == shopId) return i;
  return -1;
}

bool ShopPopup::EntryVisible(const std::string& shopId) const {
  const int column = ColumnOf(shopId);
  if (column < 0) return false;
  // One entry speaks for its column, since Layout switches them all together, and a column is
  // never created without an entry.
  const Node* entry = columns_[static_cast<size_t>(column)].entries.front().node.Get();
  return entry && entry->ActiveSelf();
}

bool ShopPopup::ArrowsShown() const { return arrowLeft->GetNode().ActiveSelf(); }

// Closing goes through the manager so that the popup also leaves its stack.
void ShopPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

void ShopPopup::Purchase(const std::string& shopId) { onPurchase(shopId); }

bool ShopPopup::PurchaseEntry(const std::string& shopId) {
  // As a player would: brought into view, then bought.
  const int column = ColumnOf(shopId);
  // This asks for the entry's column to come first; near the end of the list the clamp stops
  // sooner, where that column is in view as well.
  if (column >= 0 && !EntryVisible(shopId)) ScrollColumns(column - firstColumn_);
  for (auto& view : shopBundleViews)
    if (view && view->shopId == shopId) {
      view->Purchase();
      // True means that the entry was found and its purchase asked for, not that the purchase went
      // through.
      return true;
    }
  for (auto& view : shopItemViews)
    if (view && view->shopId == shopId) {
      view->Purchase();
      return true;
    }
  return false;
}

}  // namespace pawlish
