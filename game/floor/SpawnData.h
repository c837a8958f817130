#pragma once
#include <vector>

#include "engine/scene/Template.h"
#include "game/core/Enums.h"

namespace pawlish {

// The templates pets and visitors are made from, by kind.
struct SpawnData {
  struct AnimalTypePrefabPair {
    AnimalType animalType = AnimalType::CAT1;
    Template animalPrefab;  // builds a node with an Animal
  };
  struct VisitorTypePrefabPair {
    VisitorType visitorType = VisitorType::Barry;
    Template visitorPrefab;  // builds a node with a visitor
  };

  std::vector<AnimalTypePrefabPair> animals;
  std::vector<VisitorTypePrefabPair> visitors;

  // The first template of that kind, or null.
  const Template* GetAnimalPrefab(AnimalType animalType) const {
    for (const auto& pair : animals)
      if (pair.animalType == animalType) return &pair.animalPrefab;
    return nullptr;
  }
  const Template* GetVisitorPrefab(VisitorType visitorType) const {
    for (const auto& pair : visitors)
      if (pair.visitorType == visitorType) return &pair.visitorPrefab;
    return nullptr;
  }
};

}  // namespace pawlish
