// The salon record's bath and grooming stations.
#include "game/floor/StationFactory.h"

#include "engine/scene/Sprite.h"
#include "game/floor/BathAnimationConnector.h"
#include "game/floor/BathServiceView.h"
#include "game/floor/GroomingAnimationConnector.h"
#include "game/floor/GroomingServiceView.h"
#include "game/floor/SalonLoader.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/StationAudioSource.h"
#include "game/floor/StationExtras.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

using namespace salon;

namespace {

// Reads both required values, the service and the slot's position, before asking the site for a
// node, so a record that fails either read returns null with no station half built. The two kinds
// differ in pictures, animator states and view; the slot, sound, upgrade and finishing steps are
// shared.
InteractableNode* Service(const StationSite& site, bool bath) {
  const Reader& r = site.entry;
  const Vec2 at = site.at;
  ServiceType service{};
  if (!r.Enum("service", service)) return nullptr;
  Vec2 slotAt;
  const Reader settings{r.entry["slot"], r.subject};
  if (!settings.Vec("at", slotAt)) return nullptr;
  Node& node = site.node();
  auto& station = node.AddComponent<ServiceNode>();
  station.serviceType = service;
  const int order = SalonLoader::DepthOrder(at.y);
  const StationLook look = bath ? StationLook{"art/salon/bath.svg", "art/salon/bath_working.svg", {2.4f, 1.9f}}
                                : StationLook{"art/salon/grooming_table.svg", "art/salon/grooming_table_working.svg", {2.2f, 1.7f}};
  if (bath) {
    // StartService lasts 1.2 seconds, so its marks at 0.1 and 0.6 of the length fall 0.12 and 0.72
    // seconds into a round. It loops until another state is played; FinishService runs for 0.4
    // seconds and then returns to Idle by itself.
    Animator& tub = AnimatedPicture(node, look.idle, look.working, look.size, order,
                                    Controller({State("Idle", 1.0f, true),
                                                State("StartService", 1.2f, true, {Mark(0.1f, "StartWaterAnimation"), Mark(0.6f, "NextBlick")}),
                                                State("FinishService", 0.4f, false)},
                                               {BackToIdle("FinishService")}),
                                    {"StartService"});
    auto& view = node.AddComponent<BathServiceView>();
    view.bathAnimator = tub;
    tub.GetNode().AddComponent<BathAnimationConnector>().bathServiceView = view;
    station.serviceView = view;
    // bathAnimator has to be set by now: BuildBathExtras takes the tub's animator from the view
    // and gives up early without it.
    BuildBathExtras(node, view, order);
  } else {
    // No finishing state here, unlike the bath: Active repeats every 0.8 seconds, with its marks
    // at 0.24 and 0.56 seconds.
    Animator& tool = AnimatedPicture(node, look.idle, look.working, look.size, order,
                                     Controller({State("Idle", 1.0f, true),
                                                 State("Active", 0.8f, true, {Mark(0.3f, "NextSmoke"), Mark(0.7f, "NextFurs")})}),
                                     {"Active"});
    auto& view = node.AddComponent<GroomingServiceView>();
    view.toolAnimator = tool;
    tool.GetNode().AddComponent<GroomingAnimationConnector>().serviceView = view;
    station.serviceView = view;
    BuildGroomingExtras(node, view, order);
  }
  station.animalSlot = MakeSlot(node, "AnimalSlot", slotAt, settings);
  station.audioSource = Sound(node, r, bath ? "audio/loop_bath.ogg" : "audio/loop_grooming.ogg");
  // Both branches made this child through AnimatedPicture.
  station.activeView = node.Find("Picture");
  UpgradableObject& upgradable =
      ShownByUpgrade(site.upgrades(), node, bath ? UpgradeType::Bath : UpgradeType::GroomingTable, r.Flag("secondOne", false));
  // Needs the StationPicture that AnimatedPicture put on the picture's node; without one it would
  // add no level pictures.
  PicturesByLevel(upgradable, node, bath ? "bath" : "grooming_table");
  site.Finish(station, look);
  return &station;
}

}  // namespace

InteractableNode* BuildBath(const StationSite& site) { return Service(site, true); }
InteractableNode* BuildGroomingTable(const StationSite& site) { return Service(site, false); }

}  // namespace pawlish
