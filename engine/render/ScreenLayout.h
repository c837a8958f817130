#pragma once
#include <compare>
#include <cstdint>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

class Node;

// Nodes whose layer is UI_LAYER or above are laid out on the UI canvas and drawn after every
// world layer.  A node with layer 0 takes its parent's layer.
constexpr int UI_LAYER = 100;
// The art is authored at this many pixels per world unit; rects and texts of world nodes are
// measured in those pixels too, so a UI rect and a world rect read alike.
constexpr float PIXELS_PER_UNIT = 100.f;
constexpr float REFERENCE_WIDTH = 1920.f;
constexpr float REFERENCE_HEIGHT = 1080.f;

// Back-to-front order: the world before the canvas, then layer, then draw order (summed down the
// tree, so a parent's order lifts its whole subtree), then tree order.
struct DrawKey {
  bool ui = false;
  int layer = 0;
  int order = 0;
  uint32_t treeIndex = 0;
  auto operator<=>(const DrawKey&) const = default;
};

// Where one node lands on the screen (pixels, y down).
struct Placement {
  Transform2D localToScreen;  // the node's own units: world units, or canvas units on the UI
  Transform2D rectToScreen;   // rect units: canvas units, or 1/PIXELS_PER_UNIT world units
  Vec2 rectMin, rectMax;      // the node's rect in rect units (empty at the origin without one)
  float opacity = 1.f;
  DrawKey key;

  bool RectContains(Vec2 screen) const;
  // Screen pixels per rect unit (the geometric mean of the two axes).
  float RectPixelScale() const;
};

// Screen placement of the node tree for one frame.  On the UI, a UIRect's anchor is a point of
// the parent's rect (the canvas for a top UI node) its local position is measured from; a node
// without a UIRect keeps its parent's rect, so plain grouping nodes stretch to it.  The canvas is
// the 1920×1080 reference scaled to fit the window and grown to cover it: no letterbox, and
// anchors at the edges stay at the window's edges.
class ScreenLayout {
 public:
  explicit ScreenLayout(const Camera& camera);

  const Camera& GetCamera() const { return camera_; }
  float CanvasScale() const { return canvasScale_; }  // pixels per canvas unit
  Vec2 CanvasSize() const { return canvasSize_; }     // canvas units covering the viewport
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvasToScreen_.TransformPoint(canvas); }
  Vec2 ScreenToCanvas(Vec2 screen) const { return canvasToScreen_.Inverse().TransformPoint(screen); }

  // Every active node below `root` (not the root itself) in tree order.
  void Walk(const Node& root, const std::function<void(const Node&, const Placement&)>& visit) const;
  // One node, resolved through its ancestors; its tree index is left 0.
  Placement Place(const Node& node) const;

 private:
  struct State {
    bool ui = false;
    Transform2D toCanvas;
    Vec2 rectMin, rectMax;
    int layer = 0;
    int order = 0;
    float opacity = 1.f;
  };
  State Step(const Node& node, const State& parent, Placement& out) const;
  void WalkChildren(const Node& node, const State& state, uint32_t& index,
                    const std::function<void(const Node&, const Placement&)>& visit) const;

  const Camera& camera_;
  Transform2D worldToScreen_;
  Transform2D canvasToScreen_;
  float canvasScale_ = 1.f;
  Vec2 canvasSize_;
};

}  // namespace pawlish
