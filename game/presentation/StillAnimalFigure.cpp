/*
 * Builds a pet from five stacked sprites and changes it by swapping pictures, moving anchors and
 * toggling layers. Add creates the layers and gives them a first state; after that, Setup chooses
 * the kind of animal and ServicesApplied chooses which extras show. The two are independent, so
 * they can be called in either order. Pictures are measured at 100 px per unit.
 */
#include "game/presentation/StillAnimalFigure.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/presentation/AnimalServiceLook.h"

namespace pawlish {
namespace {

constexpr Vec2 PET_SIZE{1.1f, 1.0f};  // 110 × 100 px

// Anchors in the still pictures (px from the top-left), as the rig places them.
struct Anchors {
  Vec2 hat, scarf;
};

// The anchors belong to the pictures chosen in Picture; a new animal kind needs an entry in both,
// or it falls back to the cat's.
Anchors AnchorsOf(AnimalType type) {
  switch (type) {
    case AnimalType::DOG1: return {{55, 20}, {55, 65}};
    case AnimalType::DOG2: return {{55, 10}, {55, 66}};
    default: return {{55, 20}, {55, 64}};
  }
}

// Picture px to figure units: origin at the bottom centre, y up.
Vec2 FromPicture(Vec2 px) { return {(px.x - 55.0f) / 100.0f, (100.0f - px.y) / 100.0f}; }

Sprite& Layer(Node& figure, const char* name, Vec2 size, Vec2 pivot, int order) {
  Node& node = figure.AddChild(name);
  node.SetDrawOrder(order);
  Sprite& sprite = node.AddComponent<Sprite>();
  sprite.size = size;
  sprite.pivot = pivot;
  return sprite;
}

bool Has(const std::vector<ServiceType>& services, ServiceType service) {
  return std::find(services.begin(), services.end(), service) != services.end();
}

}  // namespace

StillAnimalFigure& StillAnimalFigure::Add(Node& parent) {
  Node& node = parent.AddChild("StillPet");
  StillAnimalFigure& figure = node.AddComponent<StillAnimalFigure>();
  // The last argument is the draw order, rising from the body at 0 to the hat at 4, so the foam
  // covers the body and the scarf covers its shadow.
  figure.body = &Layer(node, "Body", PET_SIZE, {0.5f, 0.0f}, 0);
  figure.bubbles = &Layer(node, "Bubbles", PET_SIZE, {0.5f, 0.0f}, 1);
  figure.bubbles->picture = "art/pets/bubbles.svg";
  figure.scarfShadow = &Layer(node, "ScarfShadow", {0.8f, 0.44f}, {0.5f, 0.5f}, 2);
  figure.scarfShadow->picture = "art/pets/scarf_shadow.svg";
  figure.scarf = &Layer(node, "Scarf", {0.8f, 0.44f}, {0.5f, 0.5f}, 3);
  // The pivot at the bottom centre makes the hat stand on its anchor, while the scarf is centred
  // on its own.
  figure.hat = &Layer(node, "Hat", {0.64f, 0.48f}, {0.5f, 0.0f}, 4);
  figure.Setup(AnimalType::CAT1);
  // An empty list hides the foam, scarf, shadow and hat until services are applied.
  figure.ServicesApplied({});
  return figure;
}

std::string StillAnimalFigure::Picture(AnimalType animalType) {
  switch (animalType) {
    case AnimalType::DOG1: return "art/pets/dog1.svg";
    case AnimalType::DOG2: return "art/pets/dog2.svg";
    default: return "art/pets/cat1.svg";
  }
}

void StillAnimalFigure::Setup(AnimalType animalType) {
  animalType_ = animalType;
  if (body) body->picture = Picture(animalType);
  const Anchors anchors = AnchorsOf(animalType);
  // For DOG2 the hat anchor (55, 10) px becomes (0, 0.9) units: centred, and 90 px above the
  // picture's bottom edge.
  if (hat) hat->GetNode().SetLocalPosition(FromPicture(anchors.hat));
  if (scarf) scarf->GetNode().SetLocalPosition(FromPicture(anchors.scarf));
  // The shadow sits 0.02 units, or 2 px, below the scarf.
  if (scarfShadow) scarfShadow->GetNode().SetLocalPosition(FromPicture(anchors.scarf) + Vec2{0.0f, -0.02f});
}

// The list is the full state, not an addition: an extra whose service is missing from it is
// switched off.
void StillAnimalFigure::ServicesApplied(const std::vector<ServiceType>& appliedServices) {
  // The suffix is read on each call, so a change of style shows only when the services are next
  // applied.
  const std::string level = AnimalServiceLook::StyleSuffix();
  if (bubbles) bubbles->GetNode().SetActive(Has(appliedServices, ServiceType::BATH));
  const bool withHat = Has(appliedServices, ServiceType::GROOMING1);
  const bool withScarf = Has(appliedServices, ServiceType::GROOMING2);
  if (hat) {
    hat->GetNode().SetActive(withHat);
    hat->picture = "art/pets/hat" + level + ".svg";
  }
  if (scarf) {
    scarf->GetNode().SetActive(withScarf);
    scarf->picture = "art/pets/scarf" + level + ".svg";
  }
  if (scarfShadow) scarfShadow->GetNode().SetActive(withScarf);
}

}  // namespace pawlish
