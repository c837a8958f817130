/*
 * Builds the salons popup with its card and wires the card's widgets into a LocationCardView,
 * which then runs on its own. Opening and closing are reported through onOpen and onClose. The
 * cards are the children of locationsContainer, and their order there is the index
 * GetLocationCardView takes.
 */
#include "game/ui/LocationsPopup.h"

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "game/ui/LocationCardView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

LocationCardView& MakeCard(Node& container, const char* name, const char* title, Vec2 position) {
  Image& back = ui::Picture(container, name, ui::UiArt("panel"), {420, 460}, position);
  back.preserveAspect = false;
  Node& card = back.GetNode();
  LocationCardView& view = card.AddComponent<LocationCardView>();
  view.currentLocation = true;
  ui::Label(card, "Title", title, 46, {380, 70}, {0, 170});
  ui::Picture(card, "Picture", ui::Icon("coins_pile"), {170, 170}, {0, 50});
  view.levelCounterText = &ui::Label(card, "Levels", "0/0", 38, {300, 60}, {0, -60}, ui::CENTER, ui::INK, false);
  // Found by the name given two lines up, so both strings must change together. The result is used
  // without a null test.
  view.flyStartPosition = &card.Find("Picture")->GetComponent<Image>()->GetNode();
  // The handler keeps a reference to the view, which sits on the card that also holds the button.
  Button& collect = ui::MakeButton(card, "Collect", ui::UiArt("button_yellow"), "", {300, 100}, {0, -160}, [&view] { view.Collect(); });
  view.receivePaymentButton = &collect;
  view.paymentText = &ui::Label(collect.GetNode(), "Payment", "0", 44, {200, 80}, {30, 4});
  ui::Picture(collect.GetNode(), "Coin", ui::Icon("coin"), {70, 70}, {-80, 2});
  // Placed exactly where the collect button is; LocationCardView::Update shows one or the other.
  Node& label = ui::Rect(card, "TimeLabel", {300, 100}, {0, -160});
  view.timeLabel = &label;
  ui::Picture(label, "Clock", ui::Icon("clock"), {70, 70}, {-110, 0});
  view.timeText = &ui::Label(label, "Time", "", 40, {220, 70}, {30, 0}, ui::CENTER, ui::INK, false);
  return view;
}

}  // namespace

void LocationsPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Salons", [this] { OnCloseClick(); }, {860, 760});
  Node& container = ui::Rect(*panel, "Locations", {600, 500}, {0, -10});
  locationsContainer = &container;
  // One salon today: a locked card for a salon the game does not have would promise what never comes.
  MakeCard(container, "Downtown", "Downtown", {0, 0});
  // Added to the panel and not to the container, where it would count as a card for
  // GetLocationCardView.
  ui::Label(*panel, "Hint", "Your salon earns coins while you are away", 30, {640, 50}, {0, -290}, ui::CENTER, ui::INK, false);
}

void LocationsPopup::Show() {
  AnimatedPopup::Show();
  // Raised last, so listeners find the popup already shown by the base class.
  onOpen();
}

void LocationsPopup::OnClose() {
  GetNode().SetActive(false);
  // The base OnClose is not called, so the input has to be unlocked here, before listeners run.
  UIManager::Instance().UnlockInput();
  onClose();
}

void LocationsPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

LocationCardView* LocationsPopup::GetLocationCardView(int index) const {
  // With one card, index 0 returns it and 1 or -1 returns null.
  if (!locationsContainer || index < 0 || static_cast<size_t>(index) >= locationsContainer->ChildCount()) return nullptr;
  return locationsContainer->Child(static_cast<size_t>(index)).GetComponent<LocationCardView>();
}

}  // namespace pawlish
