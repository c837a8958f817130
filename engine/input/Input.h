#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Camera;
class Node;

// The mouse as a finger, and the few keys the game listens to.
//
// A press goes to the top-most thing under the finger: first the UI canvas (Images, Buttons,
// Toggles and PointerTargets inside their rects, skipping those under a CanvasGroup that does
// not block raycasts), then world nodes by their Collider2D.  A UI picture with no receiver still
// takes the press, so a popup keeps taps off the salon behind it.  The receiver is the hit node
// or its nearest ancestor with a PointerTarget, Button or Toggle.
class Input {
 public:
  Input(Node& root, const Camera& camera);

  // Output pixels, y down.
  void PointerDown(Vec2 screen);
  // Dragging onto another receiver raises its onPointerEnter.
  void PointerMove(Vec2 screen);
  // Ends the press: onPointerUp, the click when released over the pressed receiver, then onTap.
  void PointerUp(Vec2 screen);
  // Ends the press with nothing raised but onPointerUp (focus lost mid-press).
  void CancelPointer();
  bool Pressed() const { return pressed_; }
  Vec2 PointerPosition() const { return position_; }

  struct Hit {
    Node* node = nullptr;      // what the finger is on
    Node* receiver = nullptr;  // who hears it; null when nothing does
  };
  Hit HitTest(Vec2 screen) const;

  // Every press that ends, wherever it lands and whatever it hit.
  Callback<const PointerEvent&> onTap;
  // The mouse wheel, in notches: positive turned away from the player.
  Callback<float> onWheel;
  void Wheel(float notches) { onWheel(notches); }
  // Escape or the platform's back key.
  Callback<> onBack;
  // F11, Alt+Enter or a settings switch: a request that the window answers, setting fullScreen.
  Callback<> onToggleFullScreen;
  bool fullScreen = false;
  // F12: the testers' panel, when the game has one.
  Callback<> onDebugPanel;
  // Typed text (UTF-8) and Backspace, for whatever field listens.
  Callback<const std::string&> onText;
  Callback<> onErase;
  void Back() { onBack(); }
  void ToggleFullScreen() { onToggleFullScreen(); }

 private:
  PointerEvent Event(Vec2 screen) const;
  void Enter(Node* receiver, const PointerEvent& event);

  Node& root_;
  const Camera& camera_;
  bool pressed_ = false;
  Vec2 position_;
  Ref<Node> pressedReceiver_;
  Ref<Node> hovered_;
};

}  // namespace pawlish
