// No popup's title may sit under the shared coin and gem counter, which is drawn above every
// popup: on a 16:9 window or a squarer one, where the canvas grows taller and the counter stays
// at the top edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"

namespace pawlish {
namespace {

// Checks that on-screen boxes do not intersect: each popup that shows the counter is opened over
// the main screen and over a level, and its titles' boxes are compared with the coin and gem
// parts' boxes. Titles gathers the nodes to check and Rect turns each into a screen box through
// the camera, so the test body must set the camera and its viewport before Rect is called.
struct ScreenRect {
  Vec2 lo, hi;
  bool Overlaps(const ScreenRect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

class PopupTitleLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<Vec2> {
 protected:
  // Maps two opposite corners and sorts them per axis, because the transform may flip an axis and
  // Overlaps needs lo below hi. Two corners bound the node only while it is not rotated.
  ScreenRect Rect(const Node& node) const {
    const Placement place = ScreenLayout(*camera).Place(node);
    const Vec2 a = place.rectToScreen.TransformPoint(place.rectMin);
    const Vec2 b = place.rectToScreen.TransformPoint(place.rectMax);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  // Skips an inactive child with its whole subtree, since nothing under it is drawn. The starting
  // node is not tested itself, and a match is still searched for further matches inside it.
  static void Titles(Node& node, std::vector<Node*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      Node& child = node.Child(i);
      if (!child.ActiveSelf()) continue;
      if (child.Name() == "Title" || child.Name() == "Banner") out.push_back(&child);
      Titles(child, out);
    }
  }
  Camera* camera = nullptr;
};

TEST_P(PopupTitleLayoutTest, NoTitleOrRibbonLiesUnderTheCurrencyCounter) {
  camera = &game.Singleton<Camera>();
  camera->SetViewport(GetParam());
  std::vector<PopUp*> popups;
  UI().canvas->GetComponentsInChildren(popups, true);
  int checked = 0;
  for (const bool inLevel : {false, true})
  for (PopUp* popup : popups) {
    if (!popup->currencyCounterActive) continue;
    const std::string name = popup->GetNode().Name();
    SCOPED_TRACE(name + (inLevel ? " over a level" : " over the main screen"));
    if (inLevel)
      UI().GoToGameplay();
    else
      UI().ToMainScreenNoChecks();
    Settle();
    UI().ShowPopUp(*popup);
    Settle();
    if (UI().Top() != popup) continue;  // it did not stay up on its own
    CurrencyCounterView& counter = *UI().currencyCounter;
    std::vector<Node*> titles;
    Titles(popup->GetNode(), titles);
    EXPECT_FALSE(titles.empty()) << "every popup with the counter has a title";
    for (Node* title : titles)
      for (Node* part : {counter.coinsContainer.Get(), counter.gemsContainer.Get()}) {
        if (!part->ActiveInHierarchy()) continue;
        const ScreenRect t = Rect(*title), c = Rect(*part);
        EXPECT_FALSE(t.Overlaps(c)) << title->Name() << " [" << t.lo.x << "," << t.lo.y << " - " << t.hi.x << ","
                                    << t.hi.y << "] under " << part->Name() << " [" << c.lo.x << "," << c.lo.y << " - "
                                    << c.hi.x << "," << c.hi.y << "]";
      }
    ++checked;
    UI().ClosePopUp();
    Settle();
  }
  // Keeps the test from passing because popups were skipped. Both passes add to the count, so six
  // popups that stay up in each are enough.
  EXPECT_GE(checked, 12);
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupTitleLayoutTest, ::testing::Values(Vec2{1280, 720}, Vec2{1024, 768}),
                         [](const auto& info) {
                           // The cast to int matters: to_string of a float would put a decimal
                           // point in the name, which gtest does not accept.
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace pawlish
