/*
 * Dresses a still pet picture by switching overlay sprites on and off. Setup picks the body by
 * animal type, then clears the extras and reapplies the draw order. ServicesApplied shows exactly
 * the extras in the list it is given, so callers pass the whole list each time.
 */
#include "game/floor/StillAnimalFigure.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Node.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

namespace {

// Upgrade level 0 wears the first variant.
std::string Variant(const char* stem) {
  // The clamp keeps the file number within 1 to 6: level 2 gives "hat3.svg", level 8 gives
  // "hat6.svg".
  const int level = std::clamp(UpgradableObject::LevelOf(UpgradeType::GroomingStyle), 0, 5);
  return std::string("art/pets/") + stem + std::to_string(level + 1) + ".svg";
}

void Show(const Ref<Sprite>& sprite, bool value) {
  if (sprite) sprite->GetNode().SetActive(value);
}

}  // namespace

void StillAnimalFigure::Setup(AnimalType animalType) {
  // pets/cat1.svg, pets/dog1.svg, …
  if (body && animalType != AnimalType::None) {
    std::string name = ToString(animalType);
    // The unsigned char parameter matters because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    body->picture = "art/pets/" + name + ".svg";
  }
  ServicesApplied({});
  SetSortingOrder(sortingOrder_);
}

void StillAnimalFigure::ServicesApplied(const std::vector<ServiceType>& appliedServices) {
  auto has = [&](ServiceType s) { return std::find(appliedServices.begin(), appliedServices.end(), s) != appliedServices.end(); };
  Show(bubbles, has(ServiceType::BATH));
  Show(hat, has(ServiceType::GROOMING1));
  Show(scarf, has(ServiceType::GROOMING2));
  if (hat) hat->picture = Variant("hat");
  if (scarf) scarf->picture = Variant("scarf");
}

void StillAnimalFigure::SetSortingOrder(int sortingOrder) {
  // The base is stored first because Order adds its offsets to it. A base of 10 puts the shadow at
  // 10, body 11, scarf 12, hat 13 and bubbles 14.
  sortingOrder_ = sortingOrder;
  if (shadow) shadow->SetDrawOrder(sortingOrder);
  Order(body, 1);
  Order(scarf, 2);
  Order(hat, 3);
  Order(bubbles, 4);
}

void StillAnimalFigure::Order(const Ref<Sprite>& sprite, int offset) {
  if (sprite) sprite->GetNode().SetDrawOrder(sortingOrder_ + offset);
}

void StillAnimalFigure::ShowShadow() {
  if (shadow) shadow->SetActive(true);
}

void StillAnimalFigure::HideShadow() {
  if (shadow) shadow->SetActive(false);
}

}  // namespace pawlish
