#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class AssistantController;

// Draws the assistant (figure and hands together) beside the station it works at instead of
// in front of its picture: the walk still ends at the station's stand point, only the drawing
// slides to the station's `besideOffset` on the way in and back on the way out.
class AssistantWorkSpot : public Component {
 public:
  // How quickly the drawing follows the spot it is heading for, per second.
  static constexpr float FOLLOW_RATE = 10.f;

  // On the assistant's node, after its figure and hands exist.
  static AssistantWorkSpot& Add(AssistantController& assistant);

  void LateUpdate(float dt) override;
  Vec2 Offset() const { return offset_; }
  // Where the drawing is heading for this frame.
  Vec2 TargetOffset() const;

  Ref<AssistantController> assistant;

 private:
  Vec2 offset_;
  bool facing_ = false;  // turned to the station it stands beside
};

}  // namespace pawlish
