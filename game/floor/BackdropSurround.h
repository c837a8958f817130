#pragma once
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/base/Game.h"

namespace pawlish {

// Shows the room's surround only while the camera sees past the backdrop's edges (the zoomed-out
// main screen, squarer windows): in a wide level view the backdrop covers it, and drawing it
// under the backdrop costs the software renderer a full-screen copy every frame.
class BackdropSurround : public Component {
 public:
  BackdropSurround(Sprite& surround, Vec2 backdropSize) : surround_(&surround), backdropSize_(backdropSize) {}

  void LateUpdate(float) override {
    // Headless there is no camera and nothing is drawn.
    const Camera* camera = Game::Current().FindSingleton<Camera>();
    if (!camera || !surround_) return;
    const Vec2 offset = camera->Center() - GetNode().Position();
    const Vec2 view = camera->ViewSize();
    // An exact fit, give or take half a screen pixel of rounding, shows no surround: the backdrop
    // covers every pixel.
    const float slack = camera->PixelsPerUnit() > 0.f ? 0.5f / camera->PixelsPerUnit() : 0.f;
    const bool pastEdges = std::abs(offset.x) + view.x * 0.5f > backdropSize_.x * 0.5f + slack ||
                           std::abs(offset.y) + view.y * 0.5f > backdropSize_.y * 0.5f + slack;
    if (surround_->Enabled() != pastEdges) surround_->SetEnabled(pastEdges);
  }

 private:
  Ref<Sprite> surround_;
  Vec2 backdropSize_;
};

}  // namespace pawlish
