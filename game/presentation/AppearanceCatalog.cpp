/*
 * Holds one appearance record per character and loads the skeleton each record names. The records
 * are function statics, built on first use and constant afterwards, so the references and pointers
 * handed out stay good while the process runs normally, and views may keep them. Parsed skeletons
 * are shared in the same way between games.
 */
#include "game/presentation/AppearanceCatalog.h"

#include <array>
#include <unordered_map>

#include "engine/anim/SkeletonDataCache.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

template <class T>
T Record(const std::string& file) {
  // Only the file is set here; the animation names come from the default values of T's members.
  T data;
  data.skeletonData = file;
  return data;
}

VisitorAppearanceData VisitorRecord(VisitorType type, const std::string& file) {
  auto data = Record<VisitorAppearanceData>(file);
  data.visitorType = type;
  return data;
}

AnimalAppearanceData AnimalRecord(AnimalType type, const std::string& file) {
  auto data = Record<AnimalAppearanceData>(file);
  data.animalType = type;
  return data;
}

}  // namespace

const AssistantAppearanceData& AppearanceCatalog::Assistant() {
  static const auto data = Record<AssistantAppearanceData>("characters/assistant.json");
  return data;
}

const VisitorAppearanceData& AppearanceCatalog::Visitor(VisitorType visitorType) {
  static const std::array<VisitorAppearanceData, 4> visitors{
      VisitorRecord(VisitorType::Barry, "characters/barry.json"),
      VisitorRecord(VisitorType::Lizy, "characters/lizy.json"),
      VisitorRecord(VisitorType::Nolan, "characters/nolan.json"),
      VisitorRecord(VisitorType::Stacy, "characters/stacy.json"),
  };
  for (const auto& v : visitors)
    if (v.visitorType == visitorType) return v;
  // A type outside the table gets the first record, Barry, whereas Animal answers null and leaves
  // the check to its caller.
  return visitors[0];
}

const AnimalAppearanceData* AppearanceCatalog::Animal(AnimalType animalType) {
  static const std::array<AnimalAppearanceData, 3> animals{
      AnimalRecord(AnimalType::CAT1, "characters/cat1.json"),
      AnimalRecord(AnimalType::DOG1, "characters/dog1.json"),
      AnimalRecord(AnimalType::DOG2, "characters/dog2.json"),
  };
  for (const auto& a : animals)
    if (a.animalType == animalType) return &a;
  return nullptr;
}

std::shared_ptr<const SkeletonData> AppearanceCatalog::Skeleton(const AnimatedAppearanceData& data) {
  // Parsed data is read-only and the content does not change while the process runs, so every
  // game of the process (a driver resets one per level) shares it, keyed by the full path.
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> loaded;
  Game& game = Game::Current();
  const std::string file = game.ContentPath(data.skeletonData).string();
  auto it = loaded.find(file);
  // The game's cache is asked only the first time a path is seen. Whatever it returns is kept, so
  // the empty data of a missing file also stays for the rest of the process.
  if (it == loaded.end()) it = loaded.emplace(file, game.Singleton<SkeletonDataCache>().Get(file)).first;
  return it->second;
}

std::vector<std::string> AppearanceCatalog::SkeletonFiles() {
  std::vector<std::string> files{Assistant().skeletonData};
  // The types are listed by hand, so a character added to the tables above must be added here too,
  // or its skeleton is left out of the list.
  for (VisitorType v : {VisitorType::Barry, VisitorType::Lizy, VisitorType::Nolan, VisitorType::Stacy})
    files.push_back(Visitor(v).skeletonData);
  // Animal's result is used without a null check, so each kind named here needs a record in its
  // table.
  for (AnimalType a : {AnimalType::CAT1, AnimalType::DOG1, AnimalType::DOG2}) files.push_back(Animal(a)->skeletonData);
  return files;
}

}  // namespace pawlish
