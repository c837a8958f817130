#pragma once
#include <algorithm>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// Scrollable viewport over `content`.  The normalized position runs 0…1 from the start (top, or
// left when horizontal) to the end.
class ScrollList : public Component {
 public:
  Ref<Node> content;
  bool horizontal = false;
  Callback<float> onValueChanged;

  float NormalizedPosition() const { return position_; }
  void SetNormalizedPosition(float position) {
    position = std::clamp(position, 0.f, 1.f);
    if (position == position_) return;
    position_ = position;
    onValueChanged(position_);
  }

 private:
  float position_ = 0.f;
};

}  // namespace pawlish
