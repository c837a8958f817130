/*
 * Turns pointer presses, moves and releases into events on scene nodes. HitTest finds the node
 * under the point with the highest draw key, preferring UI to world colliders, and climbs to the
 * nearest ancestor that can receive events. PointerDown remembers that receiver until PointerUp or
 * CancelPointer ends the press, while moves in between only change hovered_. A click needs the
 * release to land on the remembered receiver.
 */
#include "engine/input/Input.h"

#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Toggle.h"

namespace pawlish {

namespace {

// One component must be both live and of a listed type; a disabled Button beside a live component
// of another type does not count.
template <class... T>
bool HasLive(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component& c = node.ComponentAt(i);
    if (c.IsActiveAndEnabled() && (dynamic_cast<const T*>(&c) || ...)) return true;
  }
  return false;
}

bool IsReceiver(const Node& node) { return HasLive<PointerTarget, Button, Toggle>(node); }
// An Image is a target though it receives nothing itself, so a plain panel stops touches from
// reaching the world behind it, and an icon passes its hit up to the button around it.
bool IsUiTarget(const Node& node) { return HasLive<Image, PointerTarget, Button, Toggle>(node); }

// One enabled group with blocksRaycasts off, on the node or any ancestor, takes the node out of
// hit testing; a nested group cannot turn it back on.
bool BlocksRaycasts(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    for (size_t i = 0; i < n->ComponentCount(); ++i)
      if (auto* group = dynamic_cast<const CanvasGroup*>(&n->ComponentAt(i)); group && group->Enabled() && !group->blocksRaycasts)
        return false;
  return true;
}

Node* ReceiverOf(Node* node) {
  for (Node* n = node; n; n = n->Parent())
    if (IsReceiver(*n)) return n;
  return nullptr;
}

// The member pointer selects which callback to fire, so enter, down and up share the same
// interaction check.
void Raise(Node& node, Callback<const PointerEvent&> PointerTarget::*which, const PointerEvent& event) {
  for (size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* target = dynamic_cast<PointerTarget*>(&node.ComponentAt(i)); target && CanvasGroup::AllowsInteraction(*target))
      (target->*which)(event);
}

void Click(Node& node, const PointerEvent& event) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component& c = node.ComponentAt(i);
    if (auto* target = dynamic_cast<PointerTarget*>(&c); target && CanvasGroup::AllowsInteraction(*target))
      target->onClick(event);
    else if (auto* button = dynamic_cast<Button*>(&c))
      button->Click();
    else if (auto* toggle = dynamic_cast<Toggle*>(&c))
      toggle->Click();
  }
}

}  // namespace

Input::Input(Node& root, const Camera& camera) : root_(root), camera_(camera) {}

PointerEvent Input::Event(Vec2 screen) const { return {screen, camera_.ScreenToWorld(screen)}; }

Input::Hit Input::HitTest(Vec2 screen) const {
  const ScreenLayout layout(camera_);
  // UI rectangles are tested against the screen point, colliders against this world point.
  const Vec2 world = camera_.ScreenToWorld(screen);
  const Node* ui = nullptr;
  const Node* inWorld = nullptr;
  DrawKey uiKey, worldKey;
  layout.Walk(root_, [&](const Node& node, const Placement& p) {
    if (p.key.ui) {
      // The key is compared before the costlier checks. With equal keys the node met first stays.
      if ((!ui || uiKey < p.key) && IsUiTarget(node) && p.RectContains(screen) && BlocksRaycasts(node)) {
        ui = &node;
        uiKey = p.key;
      }
    } else if (auto* collider = node.GetComponent<Collider2D>();
               collider && collider->IsActiveAndEnabled() && (!inWorld || worldKey < p.key) && collider->Contains(world)) {
      inWorld = &node;
      worldKey = p.key;
    }
  });
  // The walk hands out const nodes; the tree itself is ours to change.
  Node* hit = const_cast<Node*>(ui ? ui : inWorld);
  return {hit, ReceiverOf(hit)};
}

void Input::Enter(Node* receiver, const PointerEvent& event) {
  hovered_ = receiver;
  if (receiver) Raise(*receiver, &PointerTarget::onPointerEnter, event);
}

void Input::PointerDown(Vec2 screen) {
  // A second press without a release ends the first one, so its receiver still gets onPointerUp.
  if (pressed_) CancelPointer();
  pressed_ = true;
  position_ = screen;
  const PointerEvent event = Event(screen);
  Node* receiver = HitTest(screen).receiver;
  pressedReceiver_ = receiver;
  Enter(receiver, event);
  if (receiver) Raise(*receiver, &PointerTarget::onPointerDown, event);
}

void Input::PointerMove(Vec2 screen) {
  position_ = screen;
  if (!pressed_) return;  // a finger does not hover
  Node* receiver = HitTest(screen).receiver;
  // Sliding off sets hovered_ to null, so sliding back on raises onPointerEnter again.
  if (receiver != hovered_.Get()) Enter(receiver, Event(screen));
}

void Input::PointerUp(Vec2 screen) {
  if (!pressed_) return;
  pressed_ = false;
  position_ = screen;
  const PointerEvent event = Event(screen);
  // The press state is cleared before any callback runs, so a handler that starts a new press does
  // not have it wiped here.
  Node* pressed = pressedReceiver_.Get();
  pressedReceiver_.Reset();
  hovered_.Reset();
  if (pressed) {
    Raise(*pressed, &PointerTarget::onPointerUp, event);
    // Only the release point counts: a finger that slides off and comes back still clicks.
    if (HitTest(screen).receiver == pressed) Click(*pressed, event);
  }
  // Raised for each release that ends a press, even over empty space or after a drag, and after
  // the click handlers.
  onTap(event);
}

void Input::CancelPointer() {
  if (!pressed_) return;
  pressed_ = false;
  Node* pressed = pressedReceiver_.Get();
  pressedReceiver_.Reset();
  hovered_.Reset();
  // No new position is given, so the last known one is sent. Neither a click nor onTap follows.
  if (pressed) Raise(*pressed, &PointerTarget::onPointerUp, Event(position_));
}

}  // namespace pawlish
