#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"

namespace pawlish {

// A station's queue badge: the positions at which the station stands in the assistant's queue,
// "1 + 3"; hidden when it is not queued.
class NavigationMarkerView : public Component {
 public:
  void Setup(const std::vector<int>& markerIndexes);

  Ref<Text> markerText;
  Ref<Node> markerContainer;
};

}  // namespace pawlish
