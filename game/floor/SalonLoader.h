#pragma once
#include <filesystem>

#include "engine/io/JsonRecord.h"
#include "engine/scene/Node.h"
#include "game/floor/SpawnData.h"

namespace pawlish {

class AssistantController;

// What the salon is built with from outside the floor.
struct SalonBuild {
  // The pet templates go in here (kinds already there stay); the spawners make their pets from it.
  SpawnData& spawnData;
};

// Builds the salon floor from its content record (content/salon.json): the backdrop, the walk
// graph's points, every station with its slots, pictures, badge and timer, the reception
// counters with their places, the visitors' door, the pet templates and the assistant's spawn
// point and hands.
class SalonLoader {
 public:
  // Draw order of something standing at height y: lower on screen is in front.
  static int DepthOrder(float y);

  // A file that is missing or broken leaves the floor empty and says so in the log.
  static bool Load(const std::filesystem::path& file, Node& salon, AssistantController& assistant,
                   const SalonBuild& with);
  static bool Build(const Json& document, Node& salon, AssistantController& assistant, const SalonBuild& with);
};

}  // namespace pawlish
