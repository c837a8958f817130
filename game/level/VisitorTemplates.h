#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/io/ContentReader.h"
#include "game/core/Enums.h"
#include "game/floor/AnimalFigure.h"
#include "game/floor/SpawnData.h"
#include "game/level/VisitorFigure.h"

namespace pawlish {

class VisitorController;

// The visitor kinds of content/visitors.json: picture, walking speed and voice.  Each becomes a
// template that builds a visitor with its still picture, patience timer, order bubble and the
// place it carries its pet in.
class VisitorTemplates {
 public:
  static constexpr int ITEM_ICON_PLACES = 4;

  // What the presentation above adds to a visitor; a template without one leaves that part out.
  struct Presentation {
    std::function<VisitorFigure&(Node& visitor, VisitorType visitorType)> visitor;
    // The still pet shown in the order bubble.
    std::function<AnimalFigure&(Node& parent)> orderedPet;
    // The like and smile badges, rising from `badgePlace` (the order bubble).
    std::function<void(VisitorController& visitor, Node& badgePlace)> achievements;
  };

  struct Record {
    VisitorType visitorType = VisitorType::Barry;
    std::string picture;
    float movementSpeed = 1.5f;
    SoundKey happySound = SoundKey::GuestHappyMale;
    SoundKey wrongOrderSound = SoundKey::MaleWrongOrder;
    SoundKey appearAtReceptionSound = SoundKey::MaleAppear;
    SoundKey angrySound = SoundKey::GuestAngryMale;
  };

  // Records from the document; a broken or missing entry is logged and the built-in record of
  // that kind stands in, so every kind always has one.
  static std::vector<Record> Parse(const Json& document);
  static std::vector<Record> Load(const std::string& contentRelativePath = "visitors.json");
  static std::vector<Record> Defaults();
  static Node& Build(const Record& record, Node& parent, const Presentation& presentation);
  // One template per kind into `spawnData`, replacing the visitor templates it had.
  static void Install(SpawnData& spawnData, const std::vector<Record>& records, const Presentation& presentation);
};

}  // namespace pawlish
