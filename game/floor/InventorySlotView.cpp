#include "game/floor/InventorySlotView.h"

#include "game/floor/AnimalFigure.h"

namespace pawlish {
namespace {

void Show(const Ref<Node>& node, bool value) {
  if (node) node->SetActive(value);
}

}  // namespace

void InventorySlotView::Hide() {
  Show(cross, false);
  if (itemView) itemView->GetNode().SetActive(false);
  Show(animalView, false);
  Show(emptyHandView, true);
}

void InventorySlotView::Setup(const std::string& itemSprite) {
  Show(cross, true);
  if (itemView) {
    itemView->GetNode().SetActive(true);
    itemView->picture = itemSprite;
  }
  Show(emptyHandView, false);
  Show(animalView, false);
}

void InventorySlotView::Setup(AnimalType animalType, const std::vector<ServiceType>& appliedServices) {
  Show(cross, true);
  Show(animalView, true);
  if (animalView) {
    if (auto* figure = animalView->GetComponentInChildren<AnimalFigure>(true)) {
      figure->Setup(animalType);
      figure->ServicesApplied(appliedServices);
      figure->StopAnimations();
    }
  }
  if (itemView) itemView->GetNode().SetActive(false);
  Show(emptyHandView, false);
}

}  // namespace pawlish
