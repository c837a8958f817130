/*
 * Lets tests press screen points and compare one shared list of strings such as "click front",
 * which also shows the order of events across receivers. UI buttons go under the canvas and world
 * targets directly under the root. The handlers keep the fixture's address, so it must not be
 * copied or moved once receivers exist.
 */
#pragma once
// A scene with a camera and input, and receivers that log what reaches them.
#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UIRect.h"

namespace pawlish {

// 1920 × 1080 output: canvas units are pixels, y up; the camera shows 96 pixels per unit.
struct InputFixture {
  // Members are initialised in this order: input needs the scene and the camera, and canvas needs
  // the scene.
  Scene scene;
  Camera camera;
  Input input{scene.Root(), camera};
  Node& canvas = scene.Root().AddChild("Canvas");
  std::vector<std::string> log;

  InputFixture() {
    camera.SetViewport({1920, 1080});
    // The size is half the visible height: 1080 / (2 * 5.625) = 96 pixels per unit.
    camera.SetSize(5.625f);
    canvas.SetLayer(UI_LAYER);
  }
  Node& UiButton(const std::string& name, Vec2 center, Vec2 size) {
    Node& node = canvas.AddChild(name);
    node.AddComponent<UIRect>().size = size;
    // The centre is given from the canvas's lower left corner, the node's position from its
    // middle: {200, 200} becomes {-760, -340}.
    node.SetLocalPosition(center - Vec2{960, 540});
    node.AddComponent<Image>();
    node.AddComponent<Button>().onClick += [this, name] { log.push_back("click " + name); };
    return node;
  }
  PointerTarget& WorldTarget(const std::string& name, Vec2 position, float radius) {
    Node& node = scene.Root().AddChild(name);
    node.SetPosition(position);
    auto& collider = node.AddComponent<Collider2D>();
    collider.shape = ColliderShape::Circle;
    collider.radius = radius;
    auto& target = node.AddComponent<PointerTarget>();
    // The name is captured by value, as the parameter's reference may not outlive this call.
    target.onPointerDown += [this, name](const PointerEvent&) { log.push_back("down " + name); };
    target.onPointerUp += [this, name](const PointerEvent&) { log.push_back("up " + name); };
    target.onClick += [this, name](const PointerEvent&) { log.push_back("click " + name); };
    target.onPointerEnter += [this, name](const PointerEvent&) { log.push_back("enter " + name); };
    return target;
  }
  void Tap(Vec2 screen) {
    input.PointerDown(screen);
    input.PointerUp(screen);
  }
};

}  // namespace pawlish
