#include "game/ui/HandsDisplay.h"

#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "game/floor/InventoryController.h"
#include "game/floor/InventorySlotView.h"
#include "game/presentation/CharacterFigures.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr float PLATE = 132.0f;
constexpr float GAP = 24.0f;
// Left of the centre, over the bare floor between the pet spots and the shelves.
constexpr float OFFSET_X = -175.0f;
constexpr float PET_PIXELS = 92.0f;  // canvas pixels per world unit of the pet figure

}  // namespace

Node* HandsDisplay::Build(InventoryController& hands, Node& canvas) {
  Node* leftDiscard = nullptr;
  Node& root = ui::Rect(canvas, "Hands", {2 * PLATE + GAP, PLATE}, {OFFSET_X, PLATE / 2 + 18}, ui::BOTTOM);
  const Ref<InventoryController> owner(&hands);
  for (size_t i = 0; i < hands.slots.size() && i < 2; ++i) {
    const float x = (i == 0 ? -1.0f : 1.0f) * (PLATE + GAP) / 2;
    Image& plateImage = ui::Picture(root, i == 0 ? "LeftHand" : "RightHand", ui::UiArt("button_round"), {PLATE, PLATE}, {x, 0});
    Node& plate = plateImage.GetNode();
    InventorySlotView& view = plate.AddComponent<InventorySlotView>();
    view.plate = plateImage;
    Image& empty = ui::Picture(plate, "Empty", ui::UiArt("button_round"), {PLATE - 24, PLATE - 24});
    empty.color = {1, 1, 1, 0.35f};
    view.emptyHandView = empty.GetNode();
    view.itemView = ui::Picture(plate, "Item", "", {86, 86});

    // The pet frozen on its first idle pose, with its service extras.
    Node& pet = ui::Rect(plate, "Pet", {PLATE, PLATE});
    // The figure is drawn in world units: scaled up to canvas pixels, standing on the plate's rim.
    Node& pose = pet.AddChild("Pose");
    pose.SetLocalPosition({0, -PET_PIXELS / 2});
    pose.SetLocalScale({PET_PIXELS, PET_PIXELS});
    AddAnimalUIFigure(pose);
    view.animalView = pet;

    const int hand = static_cast<int>(i);
    Button& cross = ui::MakeButton(plate, "Discard", ui::Icon("cross"), "", {54, 54}, {-10, -10}, [owner, hand] {
      if (owner) owner->DropItem(hand);
    }, ui::TOP_RIGHT);
    view.cross = cross.GetNode();
    if (i == 0) leftDiscard = &cross.GetNode();
    Node& refused = ui::Picture(plate, "Refused", ui::Icon("cross"), {PLATE * 0.8f, PLATE * 0.8f}).GetNode();
    refused.SetActive(false);
    view.refusedMark = refused;
    hands.slotViews.resize(hands.slots.size());
    hands.slotViews[i] = view;
    view.Hide();
  }
  return leftDiscard;
}

}  // namespace pawlish
