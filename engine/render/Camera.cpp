/*
 * Converts between world units and screen pixels, clamping size and viewport so that neither
 * division meets zero.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace pawlish {

namespace {
constexpr float MIN_SIZE = 1e-3f;
}

void Camera::SetSize(float halfHeight) { size_ = std::max(halfHeight, MIN_SIZE); }

void Camera::SetViewport(Vec2 pixels) { viewport_ = {std::max(pixels.x, 1.f), std::max(pixels.y, 1.f)}; }

Transform2D Camera::WorldToScreenTransform() const {
  const float ppu = PixelsPerUnit();
  // With size 5 and a 720-pixel-high viewport ppu is 72: one unit above the centre lands at y 288,
  // not 360.
  return {ppu, 0, 0, -ppu, viewport_.x * 0.5f - center_.x * ppu, viewport_.y * 0.5f + center_.y * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const float ppu = PixelsPerUnit();
  return {center_.x + (screen.x - viewport_.x * 0.5f) / ppu, center_.y - (screen.y - viewport_.y * 0.5f) / ppu};
}

}  // namespace pawlish
