/*
 * Runs the tweens that act on nodes and widgets and checks the values they write, where they start
 * from, and what happens when their node dies. The scene only holds the objects: time passes
 * through TweenManager::Step, and scene.Update is not called. Most tweens are set to linear easing
 * so that values part of the way can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

namespace pawlish {
namespace {

class NodeTweenTest : public ::testing::Test {
 protected:
  void Run(float seconds, float dt = 0.25f) {
    for (float t = 0.f; t < seconds; t += dt) tweens.Step(dt);
  }
  static void ExpectAt(const Node& n, Vec2 p) {
    EXPECT_NEAR(n.Position().x, p.x, 1e-3f);
    EXPECT_NEAR(n.Position().y, p.y, 1e-3f);
  }

  // Callbacks in these tests capture locals by reference and some tweens outlive the test body, so
  // nothing may step the manager after the body returns, for instance in a TearDown.
  Scene scene;
  TweenManager tweens;
};

TEST_F(NodeTweenTest, WorldAndLocalTransformsUnderAScaledParent) {
  Node& parent = scene.Root().AddChild("parent");
  parent.SetLocalPosition({100, 0});
  parent.SetLocalScale({2, 2});
  Node& child = parent.AddChild("child");
  // The target is a world position. Under this parent it is local (300 - 100) / 2 = 100, so half
  // way the child stands at local 50.
  tweens.Move(child, {300, 0}, 1.f).SetEase(Ease::Linear);
  tweens.Rotate(child, 360.f, 1.f).SetEase(Ease::Linear);
  tweens.Scale(child, 3.f, 1.f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(child.LocalPosition(), (Vec2{50, 0}));  // world 200 under the parent's offset and scale
  EXPECT_EQ(child.LocalRotation(), 180.f);          // no shortest-way wrap: a full turn is a spin
  EXPECT_EQ(child.LocalScale(), (Vec2{2, 2}));
  Run(0.5f);
  ExpectAt(child, {300, 0});
  tweens.LocalMove(child, {10, 5}, 0.25f);
  Run(0.25f);
  // The local target goes through the parent the other way: 100 + 2 * 10 = 120 and 2 * 5 = 10.
  ExpectAt(child, {120, 10});
}

TEST_F(NodeTweenTest, PathFlightsFromWhereTheNodeIsWhenTheyStart) {
  // Legs of 50 units each: start (0,0) → middle (30,40) → end (30,90).
  struct Case {
    PathType type;
    Vec2 quarter, half;
  };
  // A quarter of the time is half of the first leg, (15,20) on the straight path. The curve's
  // value fits a parabola through the three points that meets the middle one at half time: 0.75 *
  // (30,40) - 0.125 * (30,90) = (18.75,18.75).
  for (Case c : {Case{PathType::Linear, {15, 20}, {30, 40}}, Case{PathType::Curve, {18.75f, 18.75f}, {30, 40}}}) {
    Node& coin = scene.Root().AddChild("coin");
    coin.SetPosition({500, 500});
    tweens.Path(coin, {30, 40}, {30, 90}, 1.f, c.type).SetEase(Ease::Linear).SetDelay(0.25f);
    coin.SetPosition({0, 0});  // moved before the flight begins: the flight leaves from here
    // The first 0.25 s is used up by the delay, so only a quarter of the flight has passed after
    // this run.
    Run(0.5f);
    ExpectAt(coin, c.quarter);
    Run(0.25f);
    ExpectAt(coin, c.half);
    Run(0.5f);
    ExpectAt(coin, {30, 90});
  }
}

TEST_F(NodeTweenTest, DestroyedNodeStopsItsTweensSilently) {
  Node& a = scene.Root().AddChild("a");
  Node& b = scene.Root().AddChild("b");
  Node& waiting = scene.Root().AddChild("waiting");
  int completes = 0;
  tweens.Move(a, {100, 0}, 1.f).OnComplete([&] { ++completes; });
  tweens.Fade(b.AddComponent<CanvasGroup>(), 0.f, 1.f).OnComplete([&] { ++completes; });
  tweens.Scale(waiting, 2.f, 1.f).SetDelay(1.f).OnComplete([&] { ++completes; });
  // In a sequence only the dead node's tween stops; the rest plays and completes.
  Node& other = scene.Root().AddChild("other");
  float after = 0.f;
  tweens.MakeSequence()
      .Append(tweens.LocalMove(a, {0, 50}, 0.5f))
      .Append(tweens.LocalMove(other, {0, 50}, 0.5f))
      .AppendCallback([&] { after = 1.f; })
      .OnComplete([&] { ++completes; });
  Run(0.25f);
  a.Destroy();
  b.Destroy();
  waiting.Destroy();
  // With no scene.Update here, the destroyed nodes must be flushed by hand before the tweens step
  // again.
  scene.FlushDestroyed();
  Run(1.5f);
  EXPECT_EQ(completes, 1);  // the sequence only
  EXPECT_EQ(other.LocalPosition(), (Vec2{0, 50}));
  EXPECT_EQ(after, 1.f);
  // Only 1.75 s have passed, while the delayed scale would have lasted until 2 s. A count of 0
  // therefore shows that it was dropped and did not simply run out.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(NodeTweenTest, NodeAndItsWidgetsAreTheDefaultTarget) {
  Node& popup = scene.Root().AddChild("popup");
  CanvasGroup& group = popup.AddComponent<CanvasGroup>();
  Node& keep = scene.Root().AddChild("keep");
  Tween move = tweens.Move(popup, {10, 10}, 1.f);
  Tween fade = tweens.Fade(group, 0.f, 1.f).SetEase(Ease::Linear);
  Tween other = tweens.Move(keep, {10, 10}, 1.f);
  Run(0.5f);
  EXPECT_EQ(group.alpha, 0.5f);
  // The fade was started on the CanvasGroup, yet it is found through the group's node. Passing
  // true jumps both tweens to their end values before they are removed.
  EXPECT_EQ(tweens.KillByTarget(&popup, true), 2);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_EQ(popup.Position(), (Vec2{10, 10}));
  EXPECT_FALSE(move.IsActive() || fade.IsActive());
  EXPECT_TRUE(other.IsActive());
}

TEST_F(NodeTweenTest, WidgetFadesFillsSlidersAndBlinks) {
  Node& hud = scene.Root().AddChild("hud");
  Sprite& sprite = hud.AddChild("s").AddComponent<Sprite>();
  Image& image = hud.AddChild("i").AddComponent<Image>();
  Text& text = hud.AddChild("t").AddComponent<Text>();
  const Color tint{0.2f, 0.4f, 0.6f, 1.f};
  sprite.color = image.color = text.color = tint;
  tweens.Fade(sprite, 0.f, 1.f).SetEase(Ease::Linear);
  tweens.Fade(image, 0.f, 1.f).SetEase(Ease::Linear);
  tweens.Fade(text, 0.f, 1.f).SetEase(Ease::Linear);
  image.fillAmount = 0.f;
  // Fade and fill run on the same image together; neither replaces the other, since they write
  // different fields.
  tweens.Fill(image, 1.f, 1.f).SetEase(Ease::Linear);
  Slider& slider = hud.AddChild("bar").AddComponent<Slider>();
  std::vector<float> heard;
  slider.onValueChanged += [&](float v) { heard.push_back(v); };
  tweens.SliderValue(slider, 1.f, 0.5f).SetEase(Ease::Linear);
  Run(0.5f);
  for (const Color& c : {sprite.color, image.color, text.color})
    EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0.5f}));  // only the alpha moves
  EXPECT_EQ(image.fillAmount, 0.5f);
  // Two steps give two notifications; the starting value is not announced.
  EXPECT_EQ(heard, std::vector<float>({0.5f, 1.f}));

  Image& check = hud.AddChild("check").AddComponent<Image>();
  const Color clear{0, 0, 0, 0};
  int completes = 0;
  // One cycle lasts 2 s: 1 s to the clear color and 1 s back to the color the image had. It
  // repeats without end, so OnComplete is not called however long it runs.
  Tween blink = tweens.ColorBlink(check, clear, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Run(1.f);
  EXPECT_EQ(check.color, clear);
  Run(0.5f);
  EXPECT_EQ(check.color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  Run(0.5f);
  EXPECT_EQ(check.color, Color{});
  Run(10.f);
  EXPECT_TRUE(blink.IsActive());
  EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace pawlish
