// The salon record's food dispenser.
#include "game/floor/StationFactory.h"

#include "engine/scene/Sprite.h"
#include "game/floor/FoodDispenserView.h"
#include "game/floor/FoodNode.h"
#include "game/floor/SalonLoader.h"
#include "game/floor/Slot.h"
#include "game/floor/StationAudioSource.h"
#include "game/floor/StationExtras.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

using namespace salon;

// Adds the station's component to the site's node, then the view, sound, packet template and
// places it works with; the returned pointer is to a component of that node.
InteractableNode* BuildFoodDispenser(const StationSite& site) {
  const Reader& r = site.entry;
  const Vec2 at = site.at;
  Node& node = site.node();
  auto& food = node.AddComponent<FoodNode>();
  const int order = SalonLoader::DepthOrder(at.y);
  const StationLook look{"art/salon/food_dispenser.svg", "art/salon/food_dispenser_working.svg", {1.7f, 2.3f}};
  // The mark in Activate carries the name that FoodDispenserAnimationConnector binds, which is how
  // the handle's movement starts bottle and treats.
  Animator& handle = AnimatedPicture(node, look.idle, look.working, look.size, order,
                                     Controller({State("Idle", 1.0f, true), State("Activate", 0.6f, true, {Mark(0.5f, "StartWorkingPhase")}),
                                                 State("Deactivate", 0.3f, false)},
                                                {BackToIdle("Deactivate")}),
                                     {"Activate"});
  auto& view = node.AddComponent<FoodDispenserView>();
  view.handle = handle;
  BuildDispenserExtras(node, view, handle, order);
  food.view = view;
  // OnLevelStart tests this node: if the handle is hidden at that moment, the dispenser does not
  // start producing.
  food.activeView = handle.GetNode();
  food.audioSource = Sound(node, r, "audio/loop_dispenser.ogg");
  food.packetPrefab = ItemTemplate(ItemType::FOOD, "food", UpgradeType::PetFood);
  const ContentReader places = r.entry["packetPlaces"];
  if (places.Size() != 2) Reader::Fail(places, "needs two places (main, secondary)", "");
  // The bound of 2 keeps the loop to the two places FoodNode has, even with a longer list.
  for (size_t i = 0; i < places.Size() && i < 2; ++i) {
    const char* place = i == 0 ? "MainPlace" : "SecondaryPlace";
    const Reader settings{places[i], place};
    Vec2 p;
    // A place without a usable position gets no slot; its Ref stays empty, which FoodNode checks
    // for.
    if (!settings.Vec("at", p)) continue;
    Slot& slot = MakeSlot(node, place, p, settings);
    // One step below the slot's own order, for example 9 for a slot at 10, so the place picture
    // sorts under it.
    Picture(slot.GetNode(), "Place", "art/salon/food_packet_place.svg", {1.1f, 0.44f}, slot.sortingOrder - 1);
    (i == 0 ? food.mainItemSlot : food.secondarySlot) = slot;
  }
  PicturesByLevel(ShownByUpgrade(site.upgrades(), node, UpgradeType::FoodDispenser, false), node, "food_dispenser");
  site.Finish(food, look);
  return &food;
}

}  // namespace pawlish
