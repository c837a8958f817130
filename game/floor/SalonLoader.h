#pragma once
#include <filesystem>
#include <functional>

#include "engine/io/ContentReader.h"
#include "engine/scene/Node.h"
#include "game/floor/AnimalFigure.h"
#include "game/floor/SpawnData.h"

namespace pawlish {

class AssistantController;
class InteractableNode;

// What the salon is built with from outside the floor.
struct SalonBuild {
  // The pet templates go in here (kinds already there stay); the spawners make their pets from it.
  SpawnData& spawnData;
  // Adds a pet's drawn figure under the pet's node; without it pets show nothing.
  std::function<AnimalFigure&(Node& pet)> petFigure;
  // Puts the reception counter on its node; the builder then adds its picture and the places
  // "SpawnPlace", "CounterPlace", "PetPlace" and "CoinsPlace".  Without it counters are skipped.
  std::function<InteractableNode&(Node& counter)> receptionCounter;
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
  // `file` heads the log lines about bad entries.
  static bool Build(const Json& document, Node& salon, AssistantController& assistant, const SalonBuild& with,
                    const std::string& file = "salon.json");
};

}  // namespace pawlish
