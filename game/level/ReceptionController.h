#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/VisitorEntity.h"
#include "game/floor/AnimalPriority.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/base/UpdatePhase.h"

namespace pawlish {

class VisitorController;
class VisitorQueueSlot;

// The level's visitors: a few stand at the counters from the start, the others come in list
// order on the reception clock, each when its time has come and a counter is free.
class ReceptionController : public Component {
 public:
  int UpdateOrder() const override { return PhaseOrder(UpdatePhase::Reception); }
  void Update(float dt) override;

  void StartVisitorSpawning(const std::vector<VisitorEntity>& visitorEntities, int instantSpawned);
  void StopVisitorSpawning() { visitorSpawningStarted = false; }
  void ResumeVisitorSpawning() { visitorSpawningStarted = true; }
  // Second-chance visitors: the ones still due keep their remaining wait, the clock restarts and
  // the new ones are merged in by appearTime.
  void AddVisitors(const std::vector<VisitorEntity>& visitorEntities);
  void Clear();
  // Clear, and the visitors walking out go at once: the salon behind the next screen is empty.
  void RemoveVisitors();
  // Every counter collects the coins lying on it.
  void TakeCoinsLeft();
  // Every visitor standing at its counter and not leaving starts full patience again.
  void ResetVisitorsPatience();

  // The orders of the visitors at the counters, in counter order.
  std::vector<OrderDemand> OrderDemands() const;

  bool CleanReception() const;
  bool HasVisitors() const { return !CleanReception(); }
  bool AllVisitorsSpawned() const { return visitorsSpawned >= visitorsToSpawn; }
  int SlotsCount() const { return static_cast<int>(receptionCounters.size()); }
  bool HasEmptySlot() const;
  int VisitorsCount() const;
  // The visitors at the counters, in counter order.
  std::vector<VisitorController*> Visitors() const;
  int CoinsLeft() const;
  // The first visitor, in placement order, standing at its counter; null if none.
  VisitorController* GetVisitorController() const;
  int VisitorsNearReceptionCount() const { return visitorsNearReception; }

  Callback<int, int> onVisitorSpawned;  // (spawned so far, to spawn in total)
  Callback<> onVisitorReachedReception;
  Ref<Node> visitorContainer;
  std::vector<Ref<ReceptionCounterNode>> receptionCounters;  // list order picks the free counter
  Ref<VisitorQueueSlot> exitSlot;
  Ref<Node> visitorSpawnPoint;
  bool visitorSpawningStarted = false;
  std::vector<VisitorEntity> timedVisitors;  // still to come, in coming order
  float currentTime = 0.0f;                  // the reception clock
  int visitorsSpawned = 0;
  int visitorsToSpawn = 0;
  int patienceResets = 0;  // how often patience was restored this run
  int visitorsNearReception = 0;

 private:
  // False (logged once per entry) when the visitor's kind has no template.
  bool SetupVisitor(const VisitorEntity& entity, bool fastMode);
  void Add(VisitorController& visitor, bool fastMode);
  bool MayCome(const VisitorEntity& visitor) const;

  int missingTemplateLogged_ = -1;  // visitorsSpawned when the head's missing template was logged
};

}  // namespace pawlish
