#pragma once
#include "engine/scene/Geometry.h"

namespace pawlish {

// Orthographic camera over the world: `Size()` is the half-height of the view in world units, so
// the view's width follows the viewport's aspect.  Screen points are pixels, origin top-left,
// y down; world y is up.
class Camera {
 public:
  static constexpr float DEFAULT_SIZE = 5.5f;

  Vec2 Center() const { return center_; }
  void SetCenter(Vec2 center) { center_ = center; }
  float Size() const { return size_; }
  // Sizes at or below zero would flip or collapse the view; they are kept at a small minimum.
  void SetSize(float halfHeight);

  // Pixel size of what the camera draws into; the renderer sets it every frame.
  Vec2 Viewport() const { return viewport_; }
  void SetViewport(Vec2 pixels);
  float Aspect() const { return viewport_.x / viewport_.y; }
  // Height / width of the viewport.
  float Ratio() const { return viewport_.y / viewport_.x; }
  float PixelsPerUnit() const { return viewport_.y / (2.f * size_); }
  // World size of the whole view.
  Vec2 ViewSize() const { return {2.f * size_ * Aspect(), 2.f * size_}; }

  Vec2 WorldToScreen(Vec2 world) const { return WorldToScreenTransform().TransformPoint(world); }
  Vec2 ScreenToWorld(Vec2 screen) const;
  Transform2D WorldToScreenTransform() const;

 private:
  Vec2 center_;
  float size_ = DEFAULT_SIZE;
  Vec2 viewport_{1280, 720};
};

}  // namespace pawlish
