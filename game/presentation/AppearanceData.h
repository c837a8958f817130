#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

struct SkeletonData;

// Appearance records: which skeleton a character uses and the names of its animations.  The
// lists are the defaults of a new record; AppearanceCatalog holds the game's authored ones.
struct AppearanceData {
  virtual ~AppearanceData() = default;
};

struct AnimatedAppearanceData : AppearanceData {
  std::string skeletonMaterial;  // unused by our renderer; kept with the record
  std::string skeletonData;      // "characters/barry.json", under the content folder
};

struct HumanAppearanceData : AnimatedAppearanceData {
  std::vector<std::string> idleAnimations{"Idle", "Idle_Nar"};
  std::vector<std::string> walkAnimations{"Walk"};
};

struct VisitorAppearanceData : HumanAppearanceData {
  float movementSpeed = 1.5f;
  VisitorType visitorType = VisitorType::Barry;
  std::vector<std::string> angryIdle{"AngryIdle"};
  std::vector<std::string> happy{"Elated"};
  std::vector<std::string> happyIdle{"HappyIdle", "HappyIdle01"};
  std::vector<std::string> pissedOff{"PissedOff"};
  std::vector<std::string> walkWithPet{"WalkWithPet"};
};

struct AssistantAppearanceData : HumanAppearanceData {
  std::vector<std::string> winAnimations{"Succeed"};
  std::vector<std::string> loseAnimations{"Lose", "Lose_01"};
};

struct AnimalAppearanceData : AnimatedAppearanceData {
  AnimalType animalType = AnimalType::CAT1;
  std::string basicIdle = "idle 1";
  std::vector<std::string> idleMisc{"idle 2", "idle 3"};
};

struct ItemAppearanceData : AppearanceData {
  std::string staticSprite;
  std::vector<std::string> itemUpgrades;
};

}  // namespace pawlish
