/*
 * Builds the on-screen plates for the first two hands and ties each to the inventory: the plate's
 * InventorySlotView goes into slotViews at the hand's index, where UpdateInventoryView finds it,
 * and its cross button calls DropItem with that same index. The hands' slots must exist before
 * Build, as the loop runs over them.
 */
#include "game/floor/HandsDisplay.h"

#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/floor/InventoryController.h"
#include "game/floor/InventorySlotView.h"
#include "game/floor/StillAnimalFigure.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr float PLATE = 132.0f;
constexpr float GAP = 24.0f;

Sprite& Still(Node& parent, const char* name, const std::string& picture, Vec2 size, Vec2 at) {
  Node& node = parent.AddChild(name);
  node.SetLocalPosition(at);
  Sprite& sprite = node.AddComponent<Sprite>();
  sprite.picture = picture;
  sprite.size = size;
  // The pivot is the middle of the bottom edge, so pictures of different heights stand on their
  // given point.
  sprite.pivot = {0.5f, 0.0f};
  return sprite;
}

}  // namespace

void HandsDisplay::Build(InventoryController& hands, Node& canvas) {
  Node& root = ui::Rect(canvas, "Hands", {2 * PLATE + GAP, PLATE}, {0, PLATE / 2 + 18}, ui::BOTTOM);
  const Ref<InventoryController> owner(&hands);
  for (size_t i = 0; i < hands.slots.size() && i < 2; ++i) {
    // The centres lie at -78 and 78, from (132 + 24) / 2, which leaves 24 between the plates'
    // edges.
    const float x = (i == 0 ? -1.0f : 1.0f) * (PLATE + GAP) / 2;
    Node& plate = ui::Picture(root, i == 0 ? "LeftHand" : "RightHand", ui::UiArt("button_round"), {PLATE, PLATE}, {x, 0}).GetNode();
    InventorySlotView& view = plate.AddComponent<InventorySlotView>();
    Image& empty = ui::Picture(plate, "Empty", ui::UiArt("button_round"), {PLATE - 24, PLATE - 24});
    empty.color = {1, 1, 1, 0.35f};
    view.emptyHandView = empty.GetNode();
    view.itemView = ui::Picture(plate, "Item", "", {86, 86});

    // The pet as a still picture with its service extras, on its base.
    Node& pet = ui::Rect(plate, "Pet", {PLATE, PLATE});
    StillAnimalFigure& figure = pet.AddComponent<StillAnimalFigure>();
    figure.body = Still(pet, "Body", "", {99, 90}, {0, -48});
    figure.scarf = Still(pet, "Scarf", "art/pets/scarf1.svg", {72, 40}, {0, -38});
    figure.hat = Still(pet, "Hat", "art/pets/hat1.svg", {58, 43}, {0, 2});
    figure.bubbles = Still(pet, "Bubbles", "art/pets/bubbles.svg", {99, 90}, {0, -48});
    view.animalView = pet;

    const int hand = static_cast<int>(i);
    Button& cross = ui::MakeButton(plate, "Discard", ui::Icon("cross"), "", {54, 54}, {-10, -10}, [owner, hand] {
      if (owner) owner->DropItem(hand);
    }, ui::TOP_RIGHT);
    view.cross = cross.GetNode();
    // Makes room first, so that index i exists even if no views were added with the slots.
    hands.slotViews.resize(hands.slots.size());
    hands.slotViews[i] = view;
    // The plate starts as an empty hand; the next insert or removal refreshes it.
    view.Hide();
  }
}

}  // namespace pawlish
