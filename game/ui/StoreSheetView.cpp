/*
 * Draws the sandbox store's purchase dialog and returns the player's answer to the store. Update
 * asks the store for its current sheet and shows, fills or hides the dialog to match, so the store
 * never has to call the view. The buttons answer the store and hide the dialog at once.
 */
#include "game/ui/StoreSheetView.h"

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/services/SandboxStore.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
constexpr Color SYSTEM_INK{0.11f, 0.11f, 0.13f, 1};
constexpr Color SYSTEM_GREY{0.42f, 0.42f, 0.46f, 1};
}  // namespace

SandboxStore* StoreSheetView::Store() {
  // Null when no game is current or when the purchase service is not the sandbox one; the callers
  // then skip the store.
  return Game::HasCurrent() ? dynamic_cast<SandboxStore*>(Game::Current().FindSingleton<PurchaseService>()) : nullptr;
}

StoreSheetView* StoreSheetView::Find() {
  return Game::HasCurrent() ? Game::Current().GetScene().Root().GetComponentInChildren<StoreSheetView>(true) : nullptr;
}

StoreSheetView& StoreSheetView::Build(Node& parent) {
  Node& node = parent.AddChild("StoreSheet");
  node.SetLayer(ScreenLayer::SYSTEM_DIALOG);
  StoreSheetView& view = node.AddComponent<StoreSheetView>();
  // Only this child is switched on and off. The component sits on the node above it, so Update can
  // still run and notice a new sheet while the dialog is hidden.
  Node& shown = node.AddChild("Sheet");
  ui::Backdrop(shown);
  Node& panel = ui::Picture(shown, "Panel", ui::UiArt("system_sheet"), {1000, 520}, {0, -100}).GetNode();
  ui::Label(panel, "Header", "Confirm Purchase", 40, {900, 70}, {0, -70}, ui::TOP, SYSTEM_INK, false);
  ui::Label(panel, "Sandbox", "Sandbox store: no real money is charged", 26, {900, 40}, {0, -116}, ui::TOP,
            SYSTEM_GREY, false);
  view.productText = &ui::Label(panel, "Product", "", 44, {900, 64}, {0, 40}, ui::CENTER, SYSTEM_INK, false);
  view.priceText = &ui::Label(panel, "Price", "", 40, {900, 60}, {0, -20}, ui::CENTER, SYSTEM_GREY, false);
  ui::MakeButton(panel, "Buy", ui::UiArt("system_button"), "Buy", {300, 110}, {-180, 90}, [&view] { view.Buy(); },
                 ui::BOTTOM_RIGHT);
  ui::MakeButton(panel, "Cancel", ui::UiArt("system_button_plain"), "Cancel", {300, 110}, {180, 90},
                 [&view] { view.Cancel(); }, ui::BOTTOM_LEFT);
  ui::MakeButton(panel, "Decline", ui::UiArt("system_button_warning"), "Declined", {300, 110}, {0, 90},
                 [&view] { view.Decline(); }, ui::BOTTOM);
  view.sheet = &shown;
  shown.SetActive(false);
  return view;
}

bool StoreSheetView::Showing() const { return sheet && sheet->ActiveSelf(); }

void StoreSheetView::Update(float) {
  SandboxStore* store = Store();
  auto current = store ? store->CurrentSheet() : std::nullopt;
  if (current) {
    productText->text = current->title;
    priceText->text = current->price;
  }
  // Switched only when the state differs, so an open sheet is not activated again on every update.
  if (sheet && sheet->ActiveSelf() != current.has_value()) sheet->SetActive(current.has_value());
}

void StoreSheetView::Buy() {
  if (SandboxStore* store = Store()) store->Answer(SandboxStore::SheetChoice::Buy);
  // Hidden without waiting for the next Update; if the store has a sheet to show by then, Update
  // brings the dialog back.
  sheet->SetActive(false);
}

void StoreSheetView::Cancel() {
  if (SandboxStore* store = Store()) store->Answer(SandboxStore::SheetChoice::Cancel);
  sheet->SetActive(false);
}

void StoreSheetView::Decline() {
  if (SandboxStore* store = Store()) store->Answer(SandboxStore::SheetChoice::Decline);
  sheet->SetActive(false);
}

}  // namespace pawlish
