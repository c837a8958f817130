#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace pawlish {

// How many of the level's visitors have come, as "3/10".
class VisitorsCounter : public Component {
 public:
  void Setup(int visitorsCount, int maxVisitors) {
    counterText = std::to_string(visitorsCount) + "/" + std::to_string(maxVisitors);
  }

  std::string counterText;
};

}  // namespace pawlish
