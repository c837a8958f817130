#pragma once
#include <filesystem>

#include "engine/io/JsonRecord.h"
#include "engine/scene/Node.h"

namespace pawlish {

class AssistantController;

// Builds the salon floor from its content record (content/salon.json): the backdrop, the walk
// graph's points, every station with its slots, pictures, badge and timer, the reception
// counters with their places, the visitors' door, the pet templates and the assistant's spawn
// point and hands.
class SalonLoader {
 public:
  // Draw order of something standing at height y: lower on screen is in front.
  static int DepthOrder(float y);

  // A file that is missing or broken leaves the floor empty and says so in the log.
  static bool Load(const std::filesystem::path& file, Node& salon, AssistantController& assistant);
  static bool Build(const Json& document, Node& salon, AssistantController& assistant);
};

}  // namespace pawlish
