/*
 * Checks where nodes land on the screen and in which order they are drawn. The first test places a
 * small UI tree for several window shapes and compares the resulting corners with pixel positions
 * worked out from the canvas scale. The second draws a mixed tree through NullRenderer and reads
 * the order back from its last frame. Both build the scene first, since layout and drawing work
 * from the node tree and the camera.
 */
#include "engine/render/ScreenLayout.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/UIRect.h"

namespace pawlish {
namespace {

// Sizes and positions are in canvas units with y pointing up, so a negative y moves a node down
// from its anchor.
Node& UiNode(Node& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
  Node& node = parent.AddChild(name);
  auto& rect = node.AddComponent<UIRect>();
  rect.anchor = anchor;
  rect.pivot = pivot;
  rect.size = size;
  node.SetLocalPosition(position);
  return node;
}

// Screen corners of the node's rect: top-left and bottom-right.
std::pair<Vec2, Vec2> ScreenRect(const ScreenLayout& layout, const Node& node) {
  // The rect's y grows upwards and the screen's downwards, so the top-left corner takes the
  // smallest x with the largest y.
  const Placement p = layout.Place(node);
  return {p.rectToScreen.TransformPoint({p.rectMin.x, p.rectMax.y}),
          p.rectToScreen.TransformPoint({p.rectMax.x, p.rectMin.y})};
}

TEST(ScreenLayoutTest, UiAnchoredToEdgesStaysAtTheWindowEdgesWithoutLetterbox) {
  // Two sizes share the 1920 × 1080 shape, one is wider and one narrower, so both height and width
  // get to limit the scale.
  for (Vec2 viewport : {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{2560, 1080}, Vec2{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << viewport.x << "x" << viewport.y);
    Scene scene;
    Node& canvas = scene.Root().AddChild("Canvas");
    canvas.SetLayer(UI_LAYER);
    Node& corner = UiNode(canvas, "TopRight", {1, 1}, {1, 1}, {200, 100}, {-20, -20});
    Node& badge = UiNode(corner, "Badge", {0, 0}, {0.5f, 0.5f}, {40, 40}, {0, 0});
    Node& middle = UiNode(canvas, "Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    Node& dimmer = canvas.AddChild("Dimmer");  // no rect: stretches over the canvas
    Camera camera;
    camera.SetViewport(viewport);
    const ScreenLayout layout(camera);
    // For 2560 × 1080 this is min(1.33, 1) = 1; for 1024 × 768 it is min(0.53, 0.71) = 0.53, which
    // turns the 20 unit margin into about 10.7 pixels.
    const float s = std::min(viewport.x / 1920, viewport.y / 1080);  // reference fits, canvas covers

    auto [cornerTopLeft, cornerBottomRight] = ScreenRect(layout, corner);
    EXPECT_NEAR(cornerBottomRight.x, viewport.x - 20 * s, 0.01f);
    EXPECT_NEAR(cornerTopLeft.y, 20 * s, 0.01f);
    EXPECT_NEAR(cornerBottomRight.x - cornerTopLeft.x, 200 * s, 0.01f);
    // A child's anchor is a point of its parent's rect: the corner's bottom-left.
    const Vec2 badgeCenter = layout.Place(badge).rectToScreen.TransformPoint({0, 0});
    EXPECT_NEAR(badgeCenter.x, cornerTopLeft.x, 0.01f);
    EXPECT_NEAR(badgeCenter.y, cornerBottomRight.y, 0.01f);
    auto [midTopLeft, midBottomRight] = ScreenRect(layout, middle);
    EXPECT_NEAR((midTopLeft.x + midBottomRight.x) / 2, viewport.x / 2, 0.01f);
    EXPECT_NEAR((midTopLeft.y + midBottomRight.y) / 2, viewport.y / 2, 0.01f);
    auto [dimTopLeft, dimBottomRight] = ScreenRect(layout, dimmer);
    EXPECT_NEAR(dimTopLeft.x, 0, 0.01f);
    EXPECT_NEAR(dimTopLeft.y, 0, 0.01f);
    EXPECT_NEAR(dimBottomRight.x, viewport.x, 0.01f);
    EXPECT_NEAR(dimBottomRight.y, viewport.y, 0.01f);
  }
}

TEST(ScreenLayoutTest, FrameOrderFollowsWorldThenLayerThenSummedDrawOrderThenTree) {
  Scene scene;
  Node& root = scene.Root();
  // Without the explicit return type the lambda would deduce a Node by value instead of a
  // reference to the one in the tree.
  auto sprite = [](Node& node) -> Node& {
    node.AddComponent<Sprite>();
    return node;
  };
  Node& ui = root.AddChild("Ui");
  ui.SetLayer(UI_LAYER);
  ui.AddComponent<Image>();
  Node& front = sprite(root.AddChild("Front"));
  front.SetLayer(2);
  Node& group = root.AddChild("Group");
  // The group's order counts only through its children: Under sums to 4 and is drawn before Lifted
  // at 5, although it comes later in the tree.
  group.SetDrawOrder(5);
  Node& lifted = sprite(group.AddChild("Lifted"));        // 5 + 0
  Node& underLifted = sprite(group.AddChild("Under"));    // 5 - 1
  underLifted.SetDrawOrder(-1);
  Node& plain = sprite(root.AddChild("Plain"));           // 0
  Node& plainAfter = sprite(root.AddChild("PlainAfter"));  // 0, later in the tree
  Node& hidden = sprite(root.AddChild("Hidden"));
  hidden.SetActive(false);
  Node& faded = sprite(ui.AddChild("Faded"));  // takes the UI layer from its parent
  // Faded has no group of its own, so the 0.5 read from the last item has to come down from its
  // parent.
  ui.AddComponent<CanvasGroup>().alpha = 0.5f;

  Camera camera;
  NullRenderer renderer;
  renderer.Draw(root, camera);
  std::vector<const Node*> order;
  for (const DrawItem& item : renderer.LastFrame()) order.push_back(&item.component->GetNode());
  EXPECT_EQ(order, (std::vector<const Node*>{&plain, &plainAfter, &underLifted, &lifted, &front, &ui, &faded}));
  EXPECT_FLOAT_EQ(renderer.LastFrame().back().placement.opacity, 0.5f);
  // The test sets no viewport, so this size can only have been written to the camera by Draw.
  EXPECT_EQ(camera.Viewport(), (Vec2{1280, 720})) << "the camera follows the output size";
}

}  // namespace
}  // namespace pawlish
