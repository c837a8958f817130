#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/VisitorEntity.h"
#include "game/floor/AnimalPriority.h"
#include "game/level/ReceptionCounterNode.h"

namespace pawlish {

// The level's visitor schedule on the reception clock and its counters.  Creating and placing
// the visitors comes with the visitors themselves; the schedule and the clock are here.
class ReceptionController : public Component {
 public:
  int UpdateOrder() const override { return 200; }
  void Update(float dt) override;

  void StartVisitorSpawning(const std::vector<VisitorEntity>& visitorEntities, int instantSpawned);
  void StopVisitorSpawning() { visitorSpawningStarted = false; }
  void ResumeVisitorSpawning() { visitorSpawningStarted = true; }
  // Second-chance visitors: the ones still due keep their remaining wait, the clock restarts and
  // the new ones are merged in by appearTime.
  void AddVisitors(const std::vector<VisitorEntity>& visitorEntities);
  void Clear();
  // Every counter collects the coins lying on it.
  void TakeCoinsLeft();
  // Every visitor standing at a counter starts full patience again.
  void ResetVisitorsPatience() { ++patienceResets; }

  // The orders of the visitors at the counters, in counter order; none until visitors are placed.
  std::vector<OrderDemand> OrderDemands() const { return {}; }

  bool CleanReception() const;
  bool AllVisitorsSpawned() const { return visitorsSpawned >= visitorsToSpawn; }

  Callback<int, int> onVisitorSpawned;  // (spawned so far, to spawn in total)
  std::vector<Ref<ReceptionCounterNode>> receptionCounters;
  bool visitorSpawningStarted = false;
  std::vector<VisitorEntity> timedVisitors;  // still to come, in coming order
  float currentTime = 0.0f;                  // the reception clock
  int visitorsSpawned = 0;
  int visitorsToSpawn = 0;
  int patienceResets = 0;  // until the visitors exist, what the patience resets leave behind
};

}  // namespace pawlish
