// The salon record's reception counters: the level makes the counter, the floor adds its picture and places.
#include "game/floor/StationFactory.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/NavigationMarkerView.h"
#include "game/floor/SalonLoader.h"

namespace pawlish {

using namespace salon;

InteractableNode* BuildReceptionCounter(const StationSite& site) {
  const Reader& r = site.entry;
  const Vec2 at = site.at;
  if (!site.with.receptionCounter) {
    r.Fail(r.entry["kind"], "no reception counters can be made here");
    return nullptr;
  }
  Node& node = site.node();
  InteractableNode& counter = site.with.receptionCounter(node);
  const int order = SalonLoader::DepthOrder(at.y);
  const StationLook look{"art/salon/reception_counter.svg", "", {2.0f, 1.5f}};
  Picture(node, "Picture", look.idle, look.size, order);
  float feet = 0.55f;  // where the visitor stands, above the counter's foot
  for (const char* place : {"SpawnPlace", "CounterPlace", "PetPlace", "CoinsPlace"}) {
    Vec2 p;
    if (!Reader::Vec(r.entry["places"][place], p, place)) continue;
    node.AddChild(place).SetPosition(p);
    if (std::string(place) == "CounterPlace") feet = p.y - at.y;
  }
  // The visitor stands behind the counter top and the pet sits on it: the badge goes on the
  // counter's front, just below the visitor's feet.
  site.Finish(counter, look, Vec2{-0.45f, feet - NavigationMarkerView::WIDE_SIZE.y / 2 - 0.02f});
  return &counter;
}

}  // namespace pawlish
