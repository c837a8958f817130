#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/Enums.h"
#include "game/presentation/AppearanceData.h"

namespace pawlish {

struct SkeletonData;

// The authored appearance records of the game's characters, and their skeletons, parsed once
// per run through the game's skeleton cache.
class AppearanceCatalog {
 public:
  static const AssistantAppearanceData& Assistant();
  static const VisitorAppearanceData& Visitor(VisitorType visitorType);
  // Null for AnimalType::None.
  static const AnimalAppearanceData* Animal(AnimalType animalType);

  // The parsed skeleton of a record; empty data (logged once) when the file is missing or broken.
  static std::shared_ptr<const SkeletonData> Skeleton(const AnimatedAppearanceData& data);
  // Every character's skeleton file, for the preloader.
  static std::vector<std::string> SkeletonFiles();
};

}  // namespace pawlish
