/*
 * Resolves nodes to screen transforms, rects, opacity and draw keys by carrying a State from
 * parent to child. Step does the work for one node; Walk applies it down a whole tree, and Place
 * applies it along a single chain of ancestors. The camera's transform and viewport are read once
 * in the constructor, so a camera that has moved needs a new layout, and the camera must outlive
 * the layout that refers to it.
 */
#include "engine/render/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"

namespace pawlish {

namespace {

// Matches Node::Opacity: every enabled group on the node counts.
float OwnAlpha(const Node& node) {
  float alpha = 1.f;
  for (size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* group = dynamic_cast<const CanvasGroup*>(&node.ComponentAt(i)); group && group->Enabled())
      alpha *= group->alpha;
  return alpha;
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

bool Placement::RectContains(Vec2 screen) const {
  // An empty rect contains nothing, which also spares inverting the transform for nodes without a
  // rect.
  if (rectMax.x <= rectMin.x || rectMax.y <= rectMin.y) return false;
  const Vec2 local = rectToScreen.Inverse().TransformPoint(screen);
  return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y && local.y <= rectMax.y;
}

float Placement::RectPixelScale() const {
  // The root of the determinant's size: scales of 2 and 8 give 4. The absolute value is needed
  // because the flip of the y axis makes the determinant negative.
  return std::sqrt(std::fabs(rectToScreen.a * rectToScreen.d - rectToScreen.b * rectToScreen.c));
}

ScreenLayout::ScreenLayout(const Camera& camera) : camera_(camera), worldToScreen_(camera.WorldToScreenTransform()) {
  const Vec2 viewport = camera.Viewport();
  // The smaller ratio wins, so the whole reference area fits. A 2560×1080 viewport gives min(1.33,
  // 1) = 1 and a canvas of 2560×1080 units, wider than the reference.
  canvasScale_ = std::min(viewport.x / REFERENCE_WIDTH, viewport.y / REFERENCE_HEIGHT);
  canvasSize_ = viewport / canvasScale_;
  // Canvas units have y up from the bottom-left corner.
  canvasToScreen_ = {canvasScale_, 0, 0, -canvasScale_, 0, viewport.y};
}

ScreenLayout::State ScreenLayout::Step(const Node& node, const State& parent, Placement& out) const {
  State s;
  s.layer = node.Layer() != 0 ? node.Layer() : parent.layer;
  s.order = parent.order + node.DrawOrder();
  s.opacity = parent.opacity * OwnAlpha(node);
  s.ui = s.layer >= UI_LAYER;
  const UIRect* rect = node.GetComponent<UIRect>();
  if (s.ui) {
    // A UI node under a world parent starts a fresh canvas.
    const Transform2D base = parent.ui ? parent.toCanvas : Transform2D{};
    const Vec2 parentMin = parent.ui ? parent.rectMin : Vec2{};
    const Vec2 parentMax = parent.ui ? parent.rectMax : canvasSize_;
    Vec2 origin = node.LocalPosition();
    if (rect) {
      // On a 2560×1080 canvas at scale 1, a top node with anchor {1, 1} and local position {-20,
      // -20} has its origin at {2540, 1060}, which is pixel {2540, 20} from the top left.
      origin += parentMin + Mul(parentMax - parentMin, rect->anchor);
      // The rect is laid around the pivot at the node's origin: size {200, 100} with a centred
      // pivot spans {-100, -50} to {100, 50}.
      s.rectMin = -Mul(rect->pivot, rect->size);
      s.rectMax = Mul(Vec2{1, 1} - rect->pivot, rect->size);
    } else {
      s.rectMin = parentMin;
      s.rectMax = parentMax;
    }
    s.toCanvas = base * Transform2D::FromTRS(origin, node.LocalRotation(), node.LocalScale());
    out.localToScreen = canvasToScreen_ * s.toCanvas;
    out.rectToScreen = out.localToScreen;
  } else {
    // The world transform already includes the ancestors, so nothing is accumulated in toCanvas on
    // this branch.
    out.localToScreen = worldToScreen_ * node.WorldTransform();
    out.rectToScreen = out.localToScreen * Transform2D{1.f / PIXELS_PER_UNIT, 0, 0, 1.f / PIXELS_PER_UNIT, 0, 0};
    if (rect) {
      s.rectMin = -Mul(rect->pivot, rect->size);
      s.rectMax = Mul(Vec2{1, 1} - rect->pivot, rect->size);
    }
  }
  out.rectMin = s.rectMin;
  out.rectMax = s.rectMax;
  out.opacity = s.opacity;
  out.key = DrawKey{s.ui, s.layer, s.order, 0};
  return s;
}

void ScreenLayout::WalkChildren(const Node& node, const State& state, uint32_t& index,
                                const std::function<void(const Node&, const Placement&)>& visit) const {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = node.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    Placement placement;
    const State childState = Step(child, state, placement);
    // Numbered before its children, so with equal layer and order a parent sorts behind its
    // subtree. Inactive nodes take no number.
    placement.key.treeIndex = ++index;
    visit(child, placement);
    WalkChildren(child, childState, index, visit);
  }
}

void ScreenLayout::Walk(const Node& root, const std::function<void(const Node&, const Placement&)>& visit) const {
  uint32_t index = 0;
  WalkChildren(root, State{}, index, visit);
}

Placement ScreenLayout::Place(const Node& node) const {
  std::vector<const Node*> chain;
  // The topmost ancestor is left out, as Walk leaves out its root, so both agree when Walk starts
  // at the top of the tree. Placing that topmost node itself returns a default Placement.
  for (const Node* n = &node; n->Parent(); n = n->Parent()) chain.push_back(n);
  State state;
  Placement placement;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Step(**it, state, placement);
  return placement;
}

}  // namespace pawlish
