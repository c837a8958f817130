#include "engine/render_sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/render/QuadBatch.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "engine/render_sdl/PixelCanvas.h"

namespace pawlish {
namespace {

bool IsRed(Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsInk(Rgba c) { return c.r + c.g + c.b > 120; }

Sprite& AddSprite(Node& parent, const std::string& picture, Vec2 position, Vec2 size, Color color = {}) {
  Node& node = parent.AddChild(picture.empty() ? "Flat" : picture);
  node.SetPosition(position);
  auto& sprite = node.AddComponent<Sprite>();
  sprite.picture = picture;
  sprite.size = size;
  sprite.color = color;
  return sprite;
}

Node& UiCanvas(Scene& scene) {
  Node& canvas = scene.Root().AddChild("Canvas");
  canvas.SetLayer(UI_LAYER);
  return canvas;
}

Node& UiBox(Node& canvas, Vec2 size) {
  Node& node = canvas.AddChild("Box");
  node.AddComponent<UIRect>().size = size;
  return node;
}

TEST(SdlRendererTest, SpriteLandsWhereTheCameraPutsIt) {
  PixelCanvas canvas;  // 320 × 180
  canvas.camera.SetSize(5.f);  // 18 pixels per unit
  Sprite& sprite = AddSprite(canvas.scene.Root(), canvas.Art("red.svg", "#FF0000"), {3, 1}, {2, 2});
  canvas.Draw();
  // Centre (160 + 3·18, 90 − 1·18) = (214, 72), 36 pixels square.
  EXPECT_TRUE(IsRed(canvas.At(214, 72)));
  EXPECT_TRUE(IsRed(canvas.At(197, 55)));
  EXPECT_TRUE(IsRed(canvas.At(231, 89)));
  for (auto [x, y] : {std::pair{194, 72}, {234, 72}, {214, 52}, {214, 92}})
    EXPECT_TRUE(Near(canvas.At(x, y), 0, 0, 0)) << x << "," << y;
  EXPECT_NEAR(canvas.Count(IsRed), 36 * 36, 80);

  // Moving the camera moves the picture the other way; after a device reset it is rasterised again.
  canvas.camera.SetCenter({3, 1});
  canvas.Renderer().OnDeviceReset();
  EXPECT_EQ(canvas.Renderer().TextureCount(), 0u);
  canvas.Draw();
  EXPECT_TRUE(IsRed(canvas.At(160, 90)));
  EXPECT_FALSE(IsRed(canvas.At(214, 72)));
  EXPECT_EQ(canvas.Renderer().TextureCount(), 1u);

  // A missing picture draws nothing and says so once.
  Log::Clear();
  sprite.picture = "missing.svg";
  canvas.Draw();
  canvas.Draw();
  EXPECT_EQ(canvas.Count(IsRed), 0);
  EXPECT_EQ(Log::Texts().size(), 1u);
  EXPECT_TRUE(Log::Contains("missing.svg"));
}

// A frame like the one presented last is neither drawn nor presented; any change in what it
// shows, a new texture, the window losing its picture or the device resetting draws it again.
TEST(SdlRendererTest, AStillFrameIsDrawnOnceAndAnyChangeDrawsAgain) {
  PixelCanvas canvas;
  SdlRenderer& renderer = canvas.Renderer();
  Sprite& sprite = AddSprite(canvas.scene.Root(), canvas.Art("red.svg", "#FF0000"), {0, 0}, {2, 2});
  const std::string blue = canvas.Art("blue.svg", "#0000FF");
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool drawn;
  };
  const Case cases[] = {
      {"first frame", [] {}, true},
      {"nothing", [] {}, false},
      {"nothing again", [] {}, false},
      {"moved", [&] { sprite.GetNode().SetPosition({1, 0}); }, true},
      {"tinted", [&] { sprite.color = {1, 1, 1, 0.5f}; }, true},
      {"other picture", [&] { sprite.picture = blue; }, true},
      {"camera", [&] { canvas.camera.SetCenter({0.5f, 0}); }, true},
      {"clear colour", [&] { renderer.SetClearColor({0.2f, 0, 0, 1}); }, true},
      {"window exposed", [&] { renderer.Invalidate(); }, true},
      {"device reset", [&] { renderer.OnDeviceReset(); }, true},
      {"still", [] {}, false},
  };
  for (const Case& c : cases) {
    c.apply();
    renderer.Draw(canvas.scene.Root(), canvas.camera);
    EXPECT_EQ(renderer.FrameChanged(), c.drawn) << c.change;
    renderer.Present();
  }
  // A screenshot of a still frame still has the picture.
  renderer.Draw(canvas.scene.Root(), canvas.camera);
  ASSERT_FALSE(renderer.FrameChanged());
  canvas.Draw();
  EXPECT_GT(canvas.Count([](Rgba c) { return c.b > 100 && c.r < 60; }), 0);
}

TEST(SdlRendererTest, OrderAndOpacityDecideWhatCoversWhat) {
  struct Case {
    const char* what;
    std::function<void(Node& red, Node& blue, Node& canvasNode)> setup;
    Rgba expected;  // at the overlap
  };
  const Case cases[] = {
      {"later in the tree on top", [](Node&, Node&, Node&) {}, {0, 0, 255, 255}},
      {"higher draw order on top", [](Node& red, Node&, Node&) { red.SetDrawOrder(1); }, {255, 0, 0, 255}},
      {"a parent's order lifts its children",
       [](Node& red, Node&, Node&) { red.Parent()->SetDrawOrder(3); }, {255, 0, 0, 255}},
      {"higher layer beats draw order",
       [](Node& red, Node& blue, Node&) {
         red.SetLayer(2);
         blue.SetLayer(1);
         blue.SetDrawOrder(50);
       },
       {255, 0, 0, 255}},
      {"the UI canvas covers the world",
       [](Node&, Node& blue, Node& ui) {
         blue.SetDrawOrder(50);
         ui.AddChild("Cover").AddComponent<Image>().color = {1, 0, 0, 1};  // no rect: the whole canvas
       },
       {255, 0, 0, 255}},
      {"half opacity blends",
       [](Node&, Node& blue, Node&) { blue.AddComponent<CanvasGroup>().alpha = 0.5f; }, {128, 0, 128, 255}},
      {"zero opacity hides",
       [](Node&, Node& blue, Node&) { blue.AddComponent<CanvasGroup>().alpha = 0.f; }, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelCanvas canvas;
    Node& holder = canvas.scene.Root().AddChild("Holder");
    Node& red = AddSprite(holder, "", {0, 0}, {4, 4}, {1, 0, 0, 1}).GetNode();
    Node& blue = AddSprite(canvas.scene.Root(), "", {1, 0}, {4, 4}, {0, 0, 1, 1}).GetNode();
    Node& ui = UiCanvas(canvas.scene);
    c.setup(red, blue, ui);
    canvas.Draw();
    const Rgba at = canvas.At(160 + 9, 90);
    EXPECT_TRUE(Near(at, c.expected.r, c.expected.g, c.expected.b, 3)) << at.r << " " << at.g << " " << at.b;
  }
}

// Under a flat opaque rectangle over the whole screen (the loading screen) nothing is drawn, but
// the hidden pictures are made meanwhile; a cover that lets anything through hides nothing.
TEST(SdlRendererTest, WhatAScreenCoverHidesIsNotDrawnButItsPicturesAreMade) {
  struct Case {
    const char* cover;
    std::function<void(Node& cover)> setup;
    bool hides;
  };
  const Case cases[] = {
      {"opaque, whole screen", [](Node&) {}, true},
      {"faded", [](Node& cover) { cover.AddComponent<CanvasGroup>().alpha = 0.5f; }, false},
      {"see-through colour", [](Node& cover) { cover.GetComponent<Image>()->color.a = 0.99f; }, false},
      {"smaller than the screen", [](Node& cover) { cover.AddComponent<UIRect>().size = {1800, 1000}; }, false},
      {"turned", [](Node& cover) { cover.SetLocalRotation(10.f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    PixelCanvas canvas;
    AddSprite(canvas.scene.Root(), canvas.Art("red.svg", "#FF0000"), {0, 0}, {2, 2});
    Node& cover = UiCanvas(canvas.scene).AddChild("Cover");
    cover.AddComponent<Image>().color = {0, 0, 1, 1};
    c.setup(cover);
    canvas.Draw();
    const SdlRenderer& renderer = canvas.Renderer();
    EXPECT_EQ(renderer.LastDrawList().Batches().size(), c.hides ? 1u : 2u);
    EXPECT_EQ(renderer.TextureCount(), 1u);  // the red picture is ready either way
    if (c.hides) {
      EXPECT_TRUE(Near(canvas.At(160, 90), 0, 0, 255, 0));
    }
  }
}

// Leading pictures that stay the same and cover the screen a few times over are drawn once into
// a layer and copied from then on; the frames look exactly as drawn whole, and any change in the
// layer's part (or the window's size) draws it again.
TEST(SdlRendererTest, ASteadyBackgroundIsDrawnOnceIntoALayerAndLooksTheSame) {
  struct Scene {
    PixelCanvas canvas;
    Sprite* wall = nullptr;
    Sprite* mover = nullptr;
    explicit Scene(bool layered) {
      canvas.camera.SetSize(5.f);
      canvas.Renderer().SetBackgroundLayer(layered);
      const std::string wall = canvas.Art("wall.svg", "#80C0FF");
      AddSprite(canvas.scene.Root(), wall, {0, 0}, {20, 12});
      // Blended into the layer: it must round as it would on the screen.
      this->wall = &AddSprite(canvas.scene.Root(), canvas.Art("white.svg", "#FFFFFF"), {0, 0}, {20, 12}, {1, 1, 1, 0.3f});
      // See-through in its own pixels, with soft edges.
      std::ofstream(canvas.ContentDir() / "ring.svg")
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
             "<circle cx=\"5\" cy=\"5\" r=\"4.3\" fill=\"#20A040\" fill-opacity=\"0.6\"/></svg>";
      AddSprite(canvas.scene.Root(), "ring.svg", {-3, 0}, {12, 10});
      mover = &AddSprite(canvas.scene.Root(), canvas.Art("red.svg", "#FF0000"), {0, 0}, {2, 2});
    }
  };
  Scene layered(true), whole(false);
  struct Step {
    const char* what;
    std::function<void(Scene&)> change;
    bool fromLayer;
  };
  const Step steps[] = {
      {"first", [](Scene&) {}, false},
      {"second", [](Scene& s) { s.mover->GetNode().SetPosition({0.5f, 0}); }, false},
      {"third", [](Scene& s) { s.mover->GetNode().SetPosition({1, 0}); }, false},
      {"fourth", [](Scene& s) { s.mover->GetNode().SetPosition({1.5f, 0}); }, false},
      {"steady long enough", [](Scene& s) { s.mover->GetNode().SetPosition({1.5f, 0.5f}); }, true},
      {"still steady", [](Scene& s) { s.mover->GetNode().SetPosition({2, 0.5f}); }, true},
      {"the layer's part changes", [](Scene& s) { s.wall->color = {1, 1, 1, 0.55f}; }, false},
      {"steady again", [](Scene& s) { s.mover->GetNode().SetPosition({1, 0}); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (Scene* s : {&layered, &whole}) {
      step.change(*s);
      s->canvas.Draw();
    }
    EXPECT_EQ(layered.canvas.Renderer().LayerBatches() > 0, step.fromLayer);
    EXPECT_EQ(whole.canvas.Renderer().LayerBatches(), 0u);
    int differ = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) {
        const Rgba a = layered.canvas.At(x, y), b = whole.canvas.At(x, y);
        differ += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differ, 0);
  }
  for (int i = 0; i < 4; ++i) layered.canvas.Draw();
  EXPECT_GT(layered.canvas.Renderer().LayerBatches(), 0u);
  // After a device reset the layer is made again from the new textures.
  layered.canvas.Renderer().OnDeviceReset();
  layered.canvas.Draw();
  EXPECT_EQ(layered.canvas.Renderer().LayerBatches(), 0u);
}

// A large picture is not rasterised at every step of a zoom: it is stretched from the raster it
// has, and rasterised at its exact size once the size holds still.
TEST(SdlRendererTest, ALargePictureIsStretchedWhileItsSizeChangesAndRasterisedOnceSettled) {
  PixelCanvas canvas;
  canvas.camera.SetSize(5.f);  // 18 pixels per unit: 1080 pixels square
  AddSprite(canvas.scene.Root(), canvas.Art("red.svg", "#FF0000"), {0, 0}, {60, 60});
  canvas.Draw();
  EXPECT_EQ(canvas.Renderer().TextureCount(), 1u);
  for (float size = 5.5f; size <= 7.5f; size += 0.5f) {
    canvas.camera.SetSize(size);
    canvas.Draw();
    EXPECT_EQ(canvas.Renderer().TextureCount(), 1u) << size;
    EXPECT_TRUE(IsRed(canvas.At(160, 90)));
  }
  for (long i = 0; i <= RasterSizer::SETTLE_FRAMES; ++i) canvas.Draw();
  EXPECT_EQ(canvas.Renderer().TextureCount(), 2u);  // the settled size; the old one goes unused
  EXPECT_TRUE(IsRed(canvas.At(160, 90)));
}

// Opaque pictures are copied rather than blended; faded, they must still let what is behind show.
TEST(SdlRendererTest, AnOpaquePictureCoversAndFadesLikeAnyOther) {
  for (const float alpha : {1.f, 0.5f}) {
    SCOPED_TRACE(alpha);
    PixelCanvas canvas;
    canvas.camera.SetSize(5.f);
    AddSprite(canvas.scene.Root(), "", {0, 0}, {4, 4}, {1, 0, 0, 1});
    Sprite& blue = AddSprite(canvas.scene.Root(), canvas.Art("blue.svg", "#0000FF"), {0, 0}, {2, 2});
    blue.color.a = alpha;
    canvas.Draw();
    const Rgba at = canvas.At(160, 90);
    const int red = alpha < 1.f ? 128 : 0;
    EXPECT_TRUE(Near(at, red, 0, 255 - red, 4)) << at.r << " " << at.g << " " << at.b;
    EXPECT_TRUE(Near(canvas.At(160 + 27, 90), 255, 0, 0, 3));  // the red around it is untouched
    // The same texture drawn opaque in the next frame is copied again.
    blue.color.a = 1.f;
    canvas.Draw();
    EXPECT_TRUE(Near(canvas.At(160, 90), 0, 0, 255, 3));
  }
}

TEST(SdlRendererTest, FillsCoverTheirShareOfTheImage) {
  struct Case {
    FillMethod method;
    float amount;
    bool topLeft, topRight, bottomRight, bottomLeft;
  };
  const Case cases[] = {
      {FillMethod::Radial, 0.25f, false, true, false, false},  // clockwise from the top
      {FillMethod::Radial, 0.5f, false, true, true, false},
      {FillMethod::Radial, 0.75f, false, true, true, true},
      {FillMethod::Radial, 1.f, true, true, true, true},
      {FillMethod::Radial, 0.f, false, false, false, false},
      {FillMethod::Radial, 7.f, true, true, true, true},  // clamped
      {FillMethod::Horizontal, 0.5f, true, false, false, true},
      {FillMethod::None, 0.f, true, true, true, true},  // no fill: the amount means nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
    PixelCanvas canvas;  // canvas scale 1/6: the 600-unit box is 100 pixels, centred
    auto& image = UiBox(UiCanvas(canvas.scene), {600, 600}).AddComponent<Image>();
    image.picture = canvas.Art("red.svg", "#FF0000");
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    canvas.Draw();
    EXPECT_EQ(IsRed(canvas.At(160 - 25, 90 - 25)), c.topLeft);
    EXPECT_EQ(IsRed(canvas.At(160 + 25, 90 - 25)), c.topRight);
    EXPECT_EQ(IsRed(canvas.At(160 + 25, 90 + 25)), c.bottomRight);
    EXPECT_EQ(IsRed(canvas.At(160 - 25, 90 + 25)), c.bottomLeft);
    EXPECT_FALSE(IsRed(canvas.At(160 + 55, 90))) << "stays inside its rect";
  }
}

TEST(SdlRendererTest, RotatedTintedQuadsAndPreservedAspect) {
  PixelCanvas canvas;
  canvas.camera.SetSize(5.f);  // 18 pixels per unit
  Node& node = canvas.scene.Root().AddChild("Skeleton");
  node.SetLocalRotation(45);
  auto& batch = node.AddComponent<QuadBatch>();
  // A white picture tinted red, 2 units square around the origin, turned into a diamond.
  batch.quads.push_back({canvas.Art("white.svg", "#FFFFFF"), {Vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {1, 0, 0, 1}});
  canvas.Draw();
  EXPECT_TRUE(IsRed(canvas.At(160, 90 - 22))) << "a diamond reaches up to 25 pixels";
  EXPECT_FALSE(IsRed(canvas.At(160 + 16, 90 - 16))) << "where the square's corner was";

  PixelCanvas wide;
  auto& image = UiBox(UiCanvas(wide.scene), {1200, 600}).AddComponent<Image>();  // 200 × 100 pixels
  image.picture = wide.Art("red.svg", "#FF0000");                                 // square art
  image.preserveAspect = true;
  wide.Draw();
  EXPECT_TRUE(IsRed(wide.At(160 + 45, 90))) << "fitted square";
  EXPECT_FALSE(IsRed(wide.At(160 + 60, 90))) << "not stretched to the box";
}

TEST(SdlRendererTest, TextDrawsItsRunsWithTagColoursAndOutline) {
  PixelCanvas canvas;
  Node& ui = UiCanvas(canvas.scene);
  Node& label = UiBox(ui, {1800, 400});
  auto& text = label.AddComponent<Text>();
  text.text = "Coins <color=red>250</color>";
  text.fontSize = 200;
  canvas.Draw();
  const int ink = canvas.Count(IsInk);
  EXPECT_GT(ink, 500);
  EXPECT_GT(canvas.Count(IsRed), 150) << "the tagged digits";
  EXPECT_GT(canvas.Count([](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 150) << "white words";

  // Faded out: nothing; an outline adds dark pixels around the glyphs on a light ground.
  text.color.a = 0;
  canvas.Draw();
  EXPECT_EQ(canvas.Count(IsInk), 0);
  text.color = {1, 1, 1, 1};
  text.text = "Hi";
  auto& ground = ui.AddChild("Ground").AddComponent<Image>();  // the whole canvas, under the label
  ground.color = {0.5f, 0.5f, 0.5f, 1};
  ground.GetNode().SetSiblingIndex(0);
  auto dark = [](Rgba c) { return c.r < 40 && c.g < 40 && c.b < 40; };
  canvas.Draw();
  EXPECT_EQ(canvas.Count(dark), 0);
  label.AddComponent<TextStyle>().outlineWidth = 12;
  canvas.Draw();
  EXPECT_GT(canvas.Count(dark), 100);
}

TEST(SdlRendererTest, LongTextWrapsInsideItsRect) {
  struct Ink {
    int left = 320, right = -1, top = 180, bottom = -1;
  };
  auto measure = [](float boxWidth) {
    PixelCanvas canvas;
    auto& text = UiBox(UiCanvas(canvas.scene), {boxWidth, 900}).AddComponent<Text>();
    text.text = "Tap the bath to wash the puppy";
    text.fontSize = 80;
    canvas.Draw();
    Ink ink;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x)
        if (IsInk(canvas.At(x, y))) {
          ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  };
  const Ink line = measure(1800);
  const Ink wrapped = measure(600);  // 100 pixels wide, centred
  EXPECT_GT(line.right - line.left, 110) << "one line is wider than the narrow box";
  EXPECT_GE(wrapped.left, 110 - 1);
  EXPECT_LE(wrapped.right, 210 + 1);
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (line.bottom - line.top)) << "three lines";
}

}  // namespace
}  // namespace pawlish
