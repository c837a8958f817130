/*
 * Sends presses, moves and releases to scenes built by InputFixture and compares the logged events
 * with the expected order. The tests cover who receives a press when things overlap, when a press
 * becomes a click, and what a drag or a cancelled press raises. Screen y grows downwards while
 * canvas y grows upwards, so a button at canvas y 200 is touched at screen y 880.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UIRect.h"
#include "tests/engine/input/InputFixture.h"

namespace pawlish {
namespace {

TEST(InputTest, PressGoesToTheTopMostReceiverUnderTheFinger) {
  struct Case {
    const char* what;
    std::function<void(InputFixture&, Node& back, Node& front, PointerTarget& salon)> setup;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"later sibling on top", [](InputFixture&, Node&, Node&, PointerTarget&) {}, {"click front"}},
      {"draw order lifts the other", [](InputFixture&, Node& back, Node&, PointerTarget&) { back.SetDrawOrder(1); },
       {"click back"}},
      {"inactive front lets the back through", [](InputFixture&, Node&, Node& front, PointerTarget&) { front.SetActive(false); },
       {"click back"}},
      {"a group that does not block raycasts is see-through",
       [](InputFixture&, Node&, Node& front, PointerTarget&) { front.AddComponent<CanvasGroup>().blocksRaycasts = false; },
       {"click back"}},
      {"a non-interactable button still blocks",
       [](InputFixture&, Node&, Node& front, PointerTarget&) { front.AddComponent<CanvasGroup>().interactable = false; },
       {}},
      {"a bare UI picture keeps the tap off the salon",
       [](InputFixture&, Node& back, Node& front, PointerTarget&) {
         back.SetActive(false);
         front.GetComponent<Button>()->Destroy();
         // Flushing finishes the removal before the tap, so what remains in front is an image
         // without a button.
         front.GetScene().FlushDestroyed();
       },
       {}},
      {"with no UI there, the salon gets it",
       [](InputFixture&, Node& back, Node& front, PointerTarget&) {
         back.SetActive(false);
         front.SetActive(false);
       },
       {"enter salon", "down salon", "up salon", "click salon"}},
  };
  // A new scene for each case keeps one setup from affecting the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputFixture f;
    PointerTarget& salon = f.WorldTarget("salon", {0, 0}, 3.f);
    Node& back = f.UiButton("back", {960, 540}, {300, 300});
    Node& front = f.UiButton("front", {1000, 540}, {300, 300});
    c.setup(f, back, front, salon);
    // The point lies on all three: back spans x 810 to 1110, front 850 to 1150, and the salon's
    // radius of 3 units reaches 288 pixels from 960.
    f.Tap({980, 540});
    EXPECT_EQ(f.log, c.expected);
  }
}

TEST(InputTest, ClickNeedsTheReleaseOverThePressedReceiverAndBubblesUp) {
  InputFixture f;
  Node& panel = f.UiButton("panel", {960, 540}, {600, 300});
  Node& icon = panel.AddChild("Icon");  // a picture on the button, no receiver of its own
  icon.AddComponent<UIRect>().size = {100, 100};
  icon.AddComponent<Image>();
  Node& other = f.UiButton("other", {200, 200}, {100, 100});
  auto& toggle = other.AddComponent<Toggle>();

  // The hit reports both the picture on top and the node that will handle the press, found here by
  // going up from the icon to its parent.
  EXPECT_EQ(f.input.HitTest({960, 540}).node, &icon);
  EXPECT_EQ(f.input.HitTest({960, 540}).receiver, &panel);
  f.Tap({960, 540});
  EXPECT_EQ(f.log, (std::vector<std::string>{"click panel"}));

  f.log.clear();
  f.input.PointerDown({960, 540});
  f.input.PointerMove({200, 880});
  f.input.PointerUp({200, 880});  // pressed the panel, let go over the other button
  // Neither button clicks: the panel lost the release and the other one did not get the press.
  EXPECT_TRUE(f.log.empty());
  EXPECT_FALSE(toggle.IsOn());

  f.Tap({200, 880});
  EXPECT_EQ(f.log, (std::vector<std::string>{"click other"}));
  EXPECT_TRUE(toggle.IsOn()) << "buttons and toggles on one node both hear the click";
}

TEST(InputTest, DraggingAcrossWorldTargetsEntersEachOnceAndTapsOnRelease) {
  InputFixture f;  // 96 pixels per unit, world origin at (960, 540)
  f.WorldTarget("coins1", {-4, 0}, 0.5f);
  f.WorldTarget("coins2", {0, 0}, 0.5f);
  PointerTarget& third = f.WorldTarget("coins3", {4, 0}, 0.5f);
  // Doubling the scale turns the radius of 0.5 into 1, so this heap covers world x from 3 to 5.
  third.GetNode().SetLocalScale({2, 2});  // the collider grows with its node
  std::vector<PointerEvent> taps;
  f.input.onTap += [&](const PointerEvent& e) { taps.push_back(e); };

  f.input.PointerDown({960 - 6 * 96, 540});  // empty floor
  // Moves of a quarter unit are shorter than a heap is wide, so none is jumped over, and several
  // land on the same heap, which must still log one enter.
  for (float x = -6; x <= 5.f; x += 0.25f) f.input.PointerMove({960 + x * 96, 540});
  EXPECT_TRUE(taps.empty()) << "a tap is the end of a press";
  f.input.PointerUp({960 + 5 * 96, 540});  // still over the grown third heap

  EXPECT_EQ(f.log, (std::vector<std::string>{"enter coins1", "enter coins2", "enter coins3"}))
      << "no click: the press began elsewhere";
  // onTap is raised on release even though the press began on empty floor. Its world position
  // comes from the release point: (1440 - 960) / 96 = 5.
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_NEAR(taps[0].world.x, 5.f, 1e-3f);
  EXPECT_NEAR(taps[0].world.y, 0.f, 1e-3f);

  // A press landing on a heap enters it first; cancelling raises only the release.
  f.log.clear();
  f.input.PointerDown({960, 540});
  // Cancelling lets the pressed heap go with an up but raises neither click nor tap, so the tap
  // count stays at one.
  f.input.CancelPointer();
  EXPECT_EQ(f.log, (std::vector<std::string>{"enter coins2", "down coins2", "up coins2"}));
  EXPECT_EQ(taps.size(), 1u);
}

}  // namespace
}  // namespace pawlish
