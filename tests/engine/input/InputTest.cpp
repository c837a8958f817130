#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UIRect.h"

namespace pawlish {
namespace {

// 1920 × 1080 output: canvas units are pixels, y up; the camera shows 96 pixels per unit.
struct Fixture {
  Scene scene;
  Camera camera;
  Input input{scene.Root(), camera};
  Node& canvas = scene.Root().AddChild("Canvas");
  std::vector<std::string> log;

  Fixture() {
    camera.SetViewport({1920, 1080});
    camera.SetSize(5.625f);
    canvas.SetLayer(UI_LAYER);
  }
  Node& UiButton(const std::string& name, Vec2 center, Vec2 size) {
    Node& node = canvas.AddChild(name);
    node.AddComponent<UIRect>().size = size;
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

TEST(InputTest, PressGoesToTheTopMostReceiverUnderTheFinger) {
  struct Case {
    const char* what;
    std::function<void(Fixture&, Node& back, Node& front, PointerTarget& salon)> setup;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"later sibling on top", [](Fixture&, Node&, Node&, PointerTarget&) {}, {"click front"}},
      {"draw order lifts the other", [](Fixture&, Node& back, Node&, PointerTarget&) { back.SetDrawOrder(1); },
       {"click back"}},
      {"inactive front lets the back through", [](Fixture&, Node&, Node& front, PointerTarget&) { front.SetActive(false); },
       {"click back"}},
      {"a group that does not block raycasts is see-through",
       [](Fixture&, Node&, Node& front, PointerTarget&) { front.AddComponent<CanvasGroup>().blocksRaycasts = false; },
       {"click back"}},
      {"a non-interactable button still blocks",
       [](Fixture&, Node&, Node& front, PointerTarget&) { front.AddComponent<CanvasGroup>().interactable = false; },
       {}},
      {"a bare UI picture keeps the tap off the salon",
       [](Fixture&, Node& back, Node& front, PointerTarget&) {
         back.SetActive(false);
         front.GetComponent<Button>()->Destroy();
         front.GetScene().FlushDestroyed();
       },
       {}},
      {"with no UI there, the salon gets it",
       [](Fixture&, Node& back, Node& front, PointerTarget&) {
         back.SetActive(false);
         front.SetActive(false);
       },
       {"enter salon", "down salon", "up salon", "click salon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    PointerTarget& salon = f.WorldTarget("salon", {0, 0}, 3.f);
    Node& back = f.UiButton("back", {960, 540}, {300, 300});
    Node& front = f.UiButton("front", {1000, 540}, {300, 300});
    c.setup(f, back, front, salon);
    f.Tap({980, 540});
    EXPECT_EQ(f.log, c.expected);
  }
}

TEST(InputTest, ClickNeedsTheReleaseOverThePressedReceiverAndBubblesUp) {
  Fixture f;
  Node& panel = f.UiButton("panel", {960, 540}, {600, 300});
  Node& icon = panel.AddChild("Icon");  // a picture on the button, no receiver of its own
  icon.AddComponent<UIRect>().size = {100, 100};
  icon.AddComponent<Image>();
  Node& other = f.UiButton("other", {200, 200}, {100, 100});
  auto& toggle = other.AddComponent<Toggle>();

  EXPECT_EQ(f.input.HitTest({960, 540}).node, &icon);
  EXPECT_EQ(f.input.HitTest({960, 540}).receiver, &panel);
  f.Tap({960, 540});
  EXPECT_EQ(f.log, (std::vector<std::string>{"click panel"}));

  f.log.clear();
  f.input.PointerDown({960, 540});
  f.input.PointerMove({200, 880});
  f.input.PointerUp({200, 880});  // pressed the panel, let go over the other button
  EXPECT_TRUE(f.log.empty());
  EXPECT_FALSE(toggle.IsOn());

  f.Tap({200, 880});
  EXPECT_EQ(f.log, (std::vector<std::string>{"click other"}));
  EXPECT_TRUE(toggle.IsOn()) << "buttons and toggles on one node both hear the click";
}

TEST(InputTest, DraggingAcrossWorldTargetsEntersEachOnceAndTapsOnRelease) {
  Fixture f;  // 96 pixels per unit, world origin at (960, 540)
  f.WorldTarget("coins1", {-4, 0}, 0.5f);
  f.WorldTarget("coins2", {0, 0}, 0.5f);
  PointerTarget& third = f.WorldTarget("coins3", {4, 0}, 0.5f);
  third.GetNode().SetLocalScale({2, 2});  // the collider grows with its node
  std::vector<PointerEvent> taps;
  f.input.onTap += [&](const PointerEvent& e) { taps.push_back(e); };

  f.input.PointerDown({960 - 6 * 96, 540});  // empty floor
  for (float x = -6; x <= 5.f; x += 0.25f) f.input.PointerMove({960 + x * 96, 540});
  EXPECT_TRUE(taps.empty()) << "a tap is the end of a press";
  f.input.PointerUp({960 + 5 * 96, 540});  // still over the grown third heap

  EXPECT_EQ(f.log, (std::vector<std::string>{"enter coins1", "enter coins2", "enter coins3"}))
      << "no click: the press began elsewhere";
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_NEAR(taps[0].world.x, 5.f, 1e-3f);
  EXPECT_NEAR(taps[0].world.y, 0.f, 1e-3f);

  // A press landing on a heap enters it first; cancelling raises only the release.
  f.log.clear();
  f.input.PointerDown({960, 540});
  f.input.CancelPointer();
  EXPECT_EQ(f.log, (std::vector<std::string>{"enter coins2", "down coins2", "up coins2"}));
  EXPECT_EQ(taps.size(), 1u);
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputTest, MouseIsTheFingerInOutputPixelsAndKeysRaiseBackAndFullScreen) {
  Fixture f;
  f.UiButton("ok", {1500, 800}, {100, 100});  // 280 pixels from the top
  SdlInput sdl(f.input);
  const Vec2 doubled{2, 2};  // a high-DPI window: 960 × 540 points over 1920 × 1080 pixels
  sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 750, 140), doubled);
  sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 750, 140), doubled);
  EXPECT_EQ(f.log, (std::vector<std::string>{"click ok"}));

  int back = 0, fullScreen = 0;
  f.input.onBack += [&] { ++back; };
  f.input.onToggleFullScreen += [&] { ++fullScreen; };
  sdl.HandleEvent(Key(SDLK_ESCAPE), doubled);
  sdl.HandleEvent(Key(SDLK_ESCAPE, KMOD_NONE, 1), doubled);  // held down: once
  sdl.HandleEvent(Key(SDLK_F11), doubled);
  sdl.HandleEvent(Key(SDLK_RETURN, KMOD_LALT), doubled);
  sdl.HandleEvent(Key(SDLK_RETURN), doubled);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(fullScreen, 2);
}

}  // namespace
}  // namespace pawlish
