// The main screen shows the salon zoomed out behind its controls: no control may cover a
// station, a shelf, a counter or a cushion, on a 16:9 window, a 4:3 one, a wide phone and a
// tablet (the canvas grows taller or wider and the camera fits the salon differently).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "game/app/HeadlessGame.h"
#include "game/app/MainScene.h"
#include "game/floor/CameraScaler.h"
#include "game/floor/InteractableNode.h"
#include "game/progress/PlayerData.h"
#include "game/ui/MainScreen.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

// A named box on the screen. Overlaps relies on lo being no greater than hi on both axes, which
// Box ensures.
struct ScreenRect {
  std::string name;
  Vec2 lo, hi;
  // The comparisons are strict, so boxes that only share an edge do not overlap: with x from 0 to
  // 10 and from 10 to 20, 10 < 10 is false.
  bool Overlaps(const ScreenRect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
  std::string Text() const {
    std::ostringstream out;
    out << name << " [" << lo.x << "," << lo.y << " - " << hi.x << "," << hi.y << "]";
    return out.str();
  }
};

// Carries two opposite corners to the screen and sorts them on each axis, because a transform that
// flips an axis swaps which corner is the lower one. Two corners are enough while the transform
// only moves, scales or flips.
ScreenRect Box(std::string name, const Transform2D& toScreen, Vec2 a, Vec2 b) {
  const Vec2 p = toScreen.TransformPoint(a), q = toScreen.TransformPoint(b);
  return {std::move(name), {std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
}

// Runs once for each window size, given as width and height. The session is a member, so each run
// starts from a fresh game.
class MainScreenLayoutTest : public ::testing::TestWithParam<Vec2> {
 protected:
  // Options is static because it is called while session, the member it configures, is still being
  // built.
  MainScreenLayoutTest() : session(Options()) { Log::SetEchoToStderr(false); }
  static HeadlessOptions Options() {
    HeadlessOptions options;
    options.prefs["TCandPrivacy"] = "accepted";
    return options;
  }
  void Seconds(float seconds) {
    for (int i = static_cast<int>(seconds * 60.f); i > 0; --i) session.Frame();
  }

  // The furniture: every station's touch area.
  std::vector<ScreenRect> Furniture(const ScreenLayout& layout) {
    std::vector<InteractableNode*> stations;
    MainScene::Find(session.GetGame())->salon->GetComponentsInChildren(stations, false);
    std::vector<ScreenRect> out;
    for (InteractableNode* station : stations) {
      const Collider2D* collider = station->GetNode().GetComponent<Collider2D>();
      // A station with no collider, or one that is switched off, has no touch area to cover.
      if (!collider || !station->GetNode().ActiveInHierarchy()) continue;
      // Half the extent on each axis. A shape other than a box counts as the square around its
      // radius: radius 2 at offset 0 reaches from -2 to 2 both ways.
      const Vec2 half = collider->shape == ColliderShape::Box ? collider->size * 0.5f : Vec2{collider->radius, collider->radius};
      out.push_back(Box(station->GetNode().Name(), layout.Place(station->GetNode()).localToScreen, collider->offset - half,
                        collider->offset + half));
    }
    return out;
  }

  // Every visible picture and text of the screen's controls, each gift bar part included.
  static void Controls(const ScreenLayout& layout, const Node& node, std::vector<ScreenRect>& out) {
    // The node passed in is not listed, only what lies below it. A root as large as the window
    // would otherwise overlap every station.
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      const Node& child = node.Child(i);
      if (!child.ActiveSelf()) continue;
      const Placement place = layout.Place(child);
      if (place.rectMax.x > place.rectMin.x && place.opacity > 0.f)
        out.push_back(Box(child.Name(), place.rectToScreen, place.rectMin, place.rectMax));
      // Outside the test of size and opacity: a container that is empty or transparent itself is
      // left out, yet its children are still looked at. An inactive child, by contrast, drops its
      // whole branch above.
      Controls(layout, child, out);
    }
  }

  HeadlessGame session;
};

TEST_P(MainScreenLayoutTest, NoControlCoversTheSalonsFurniture) {
  Camera& camera = session.GetGame().Singleton<Camera>();
  // The viewport is set first, since the scaler on the next line is handed this same camera to
  // work out the size.
  camera.SetViewport(GetParam());
  camera.SetSize(CameraScaler(&camera).MainScreenOrthographicSize());  // the window's fit; headless has none
  PlayerData::Instance().SetCurrentLevelIndex(9);  // every side button shown
  UIManager& ui = UIManager::Instance();
  ui.ToMainScreenNoChecks();
  Seconds(2.f);
  MainScreen& screen = *ui.mainScreen;
  // These stop the test rather than just note a failure: hidden controls are not collected, so the
  // loop at the end could pass without having looked at them.
  ASSERT_TRUE(screen.GetNode().ActiveInHierarchy());
  ASSERT_TRUE(screen.GiftsProgress()->ActiveInHierarchy());
  ASSERT_TRUE(screen.MapButtonTransform()->ActiveInHierarchy());

  const ScreenLayout layout(camera);
  const std::vector<ScreenRect> furniture = Furniture(layout);
  // An empty list would let the loop below pass with nothing compared, hence a lower bound here
  // and another for the controls.
  EXPECT_GE(furniture.size(), 10u) << "counters, bath, table, dispenser, shelves and cushions";
  std::vector<ScreenRect> controls;
  Controls(layout, screen.GetNode(), controls);
  EXPECT_GE(controls.size(), 10u);
  for (const ScreenRect& control : controls)
    for (const ScreenRect& piece : furniture)
      EXPECT_FALSE(control.Overlaps(piece)) << control.Text() << " covers " << piece.Text();
}

INSTANTIATE_TEST_SUITE_P(Windows, MainScreenLayoutTest,
                         ::testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{844, 390}, Vec2{1180, 820}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the size
                           // is written in whole numbers, as in 1280x720.
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace pawlish
