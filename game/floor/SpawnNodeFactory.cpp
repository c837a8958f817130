// The salon record's pet cushions, where the pets wait to be fetched.
#include "game/floor/StationFactory.h"

#include "engine/scene/Sprite.h"
#include "game/floor/SalonLoader.h"
#include "game/floor/Slot.h"
#include "game/floor/SpawnNode.h"

namespace pawlish {

using namespace salon;

InteractableNode* BuildSpawner(const StationSite& site) {
  const Reader& r = site.entry;
  const Vec2 at = site.at;
  AnimalType animal{};
  if (!r.Enum("animal", animal)) return nullptr;
  Vec2 slotAt;
  const Reader settings{r.entry["slot"], r.subject};
  if (!settings.Vec("at", slotAt)) return nullptr;
  Node& node = site.node();
  auto& spawner = node.AddComponent<SpawnNode>();
  spawner.animalToSpawn = animal;
  spawner.delayForSpawn = r.Number("delayForSpawn", 3.0f);
  spawner.spawnData = &site.with.spawnData;
  const int order = SalonLoader::DepthOrder(at.y);
  const StationLook look{"art/salon/pet_cushion.svg", "", {1.3f, 0.6f}};
  spawner.activeView = &Picture(node, "Picture", look.idle, look.size, order).GetNode();
  spawner.animalSlot = MakeSlot(node, "AnimalSlot", slotAt, settings);
  // The touch area covers the pet sitting on the cushion too.
  site.Finish(spawner, StationLook{look.idle, "", {1.3f, 1.4f}});
  return &spawner;
}

}  // namespace pawlish
