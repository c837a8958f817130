/*
 * Lists the places on screen where a press would land, as one JSON line. LayoutLine walks the
 * scene for buttons and toggles, adds the lesson while there is one, and adds the world stations
 * and the state snapshot while a level is in play. Each candidate gets a rectangle in output
 * pixels, whose centre is put to Input::HitTest; the candidate is listed only if the hit leads
 * back to it, so covered controls drop out. Pixels become window points only in Rect, after the
 * hit test.
 */
#include "apps/pawlish/LayoutDump.h"

#include <algorithm>
#include <cmath>

#include "apps/driver/LessonCommands.h"
#include "apps/driver/StateSnapshot.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/Toggle.h"
#include "game/app/MainScene.h"
#include "game/base/Game.h"
#include "game/core/EnumTable.h"
#include "game/floor/InteractableNode.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/level/VisitorController.h"

namespace pawlish {
namespace {

// Starts inside out, so the first Add sets both corners. A box that got no point stays inverted,
// and its size is meaningless.
struct Box {
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  Vec2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

// All four corners are transformed because under a rotation any of them can be the outermost. A
// square of side 2 turned by 45 degrees gives a box about 2.83 wide.
Box Corners(const Transform2D& toScreen, Vec2 a, Vec2 b) {
  Box box;
  for (Vec2 p : {a, b, Vec2{a.x, b.y}, Vec2{b.x, a.y}}) box.Add(toScreen.TransformPoint(p));
  return box;
}

// Position and size are rounded separately, so the right edge can be off by a point: at 2 pixels
// per point, x from 100 to 301 gives x 50 and width 101.
Json Rect(const Box& box, Vec2 pixelsPerPoint) {
  const auto points = [](float v, float scale) { return std::round(v / scale); };
  return Json::array({points(box.min.x, pixelsPerPoint.x), points(box.min.y, pixelsPerPoint.y),
                      points(box.max.x - box.min.x, pixelsPerPoint.x), points(box.max.y - box.min.y, pixelsPerPoint.y)});
}

// An enabled button decides alone, even when it is not interactable; the toggle is asked only if
// the button is absent or disabled.
bool Pressable(const Node& node) {
  if (auto* button = node.GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button->IsInteractable();
  if (auto* toggle = node.GetComponent<Toggle>(); toggle && toggle->IsActiveAndEnabled()) return toggle->IsInteractable();
  return false;
}

// Stops below the root, which has no parent: Play in Panel under the root gives "Panel/Play".
std::string PathOf(const Node& node) {
  std::string path = node.Name();
  for (const Node* n = node.Parent(); n && n->Parent(); n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

// A world station's touch area on the screen, when a press at its centre reaches it (or reaches
// `passesOn`, a visitor who hands taps on to their counter).
void AddStation(Json& stations, const InteractableNode& station, const ScreenLayout& layout, const Input& input,
                Vec2 pixelsPerPoint, Json entry, const Node* passesOn = nullptr) {
  const Node& node = station.GetNode();
  const Collider2D* collider = node.GetComponent<Collider2D>();
  if (!node.ActiveInHierarchy() || !collider || !collider->IsActiveAndEnabled()) return;
  // A circle is measured by the square around it, which has the same centre, so the hit test below
  // is unaffected.
  const Vec2 half = collider->shape == ColliderShape::Box ? collider->size * 0.5f : Vec2{collider->radius, collider->radius};
  const Box box = Corners(layout.Place(node).localToScreen, collider->offset - half, collider->offset + half);
  const Node* hit = input.HitTest(box.Centre()).node;
  if (hit != &node && !(hit && passesOn && hit->IsChildOf(*passesOn))) return;  // under a popup or another station
  entry["rect"] = Rect(box, pixelsPerPoint);
  stations.push_back(std::move(entry));
}

}  // namespace

std::string LayoutLine(Game& game, const Input& input, const Camera& camera, Vec2 pixelsPerPoint) {
  const ScreenLayout layout(camera);
  Json buttons = Json::array();
  layout.Walk(game.GetScene().Root(), [&](const Node& node, const Placement& p) {
    if (!p.key.ui || !Pressable(node)) return;
    const Box box = Corners(p.rectToScreen, p.rectMin, p.rectMax);
    // The receiver is compared, not the node hit, so a press landing on another node still counts
    // when this control receives it.
    if (input.HitTest(box.Centre()).receiver != &node) return;
    buttons.push_back(Json{{"name", node.Name()}, {"path", PathOf(node)}, {"rect", Rect(box, pixelsPerPoint)}});
  });
  Json line{{"buttons", std::move(buttons)}, {"stations", Json::array()}};
  if (Json lesson = LessonCommands::Snapshot(game, pixelsPerPoint); !lesson.is_null()) {
    lesson["tapAnywhere"] = LessonCommands::WaitsForScreenTap(game);
    line["lesson"] = std::move(lesson);
  }
  MainScene* scene = MainScene::Find(game);
  if (scene && scene->level && scene->level->InGame()) {
    Json& stations = line["stations"];
    // Relies on the enum's order: the tags from FOOD to SPAWNER3 are tried by value, and those
    // without a node are skipped.
    for (int tag = static_cast<int>(InteractableTag::FOOD); tag <= static_cast<int>(InteractableTag::SPAWNER3); ++tag)
      if (InteractableNode* station = scene->Level().GetInteractableNodeWithTag(static_cast<InteractableTag>(tag)))
        AddStation(stations, *station, layout, input, pixelsPerPoint, Json{{"tag", ToString(static_cast<InteractableTag>(tag))}});
    const auto& counters = scene->Reception().receptionCounters;
    // An empty slot is skipped but keeps its index, so with slot 0 empty the first entry has
    // "counter" 1.
    for (size_t i = 0; i < counters.size(); ++i)
      if (counters[i]) {
        const VisitorController* visitor = counters[i]->Visitor();
        AddStation(stations, *counters[i], layout, input, pixelsPerPoint, Json{{"tag", "RECEPTION"}, {"counter", i}},
                   visitor ? &visitor->GetNode() : nullptr);
      }
    line["level"] = StateSnapshot(*scene);
  }
  return line.dump();
}

}  // namespace pawlish
