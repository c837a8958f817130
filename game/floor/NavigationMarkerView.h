#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

namespace pawlish {

// A station's queue badge: the positions at which the station stands in the assistant's queue,
// "1 + 3"; hidden when it is not queued.  One number sits in a round badge; two need a pill
// wide enough for them.
class NavigationMarkerView : public Component {
 public:
  static constexpr Vec2 ROUND_SIZE{0.62f, 0.62f};  // world units
  static constexpr Vec2 WIDE_SIZE{1.1f, 0.62f};
  static constexpr float ROUND_TEXT_WIDTH = 56.f;  // rect units, 100 to a world unit
  static constexpr float WIDE_TEXT_WIDTH = 96.f;
  static constexpr const char* ROUND_PICTURE = "art/ui/badge.svg";
  static constexpr const char* WIDE_PICTURE = "art/ui/badge_wide.svg";

  static constexpr float POP_FROM = 0.35f;
  static constexpr float POP_SECONDS = 0.28f;

  void Setup(const std::vector<int>& markerIndexes);

  Ref<Text> markerText;
  Ref<Node> markerContainer;
  Ref<Sprite> markerBack;  // the badge's picture, sized to the numbers
  size_t shownCount = 0;
};

}  // namespace pawlish
