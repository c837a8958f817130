/*
 * Brings the level's visitors to the counters and answers questions about who and what is there.
 * StartVisitorSpawning() places the first few at once and queues the rest; Update() then runs the
 * clock and lets the head of the queue in when MayCome() agrees. SetupVisitor() builds the
 * visitor, hands it to the first free counter and reports the new count. Most queries walk the
 * counters, so they see just the visitors a counter holds. Clear() has to come before another
 * level starts, since starting resets neither the clock nor the spawn count.
 */
#include "game/level/ReceptionController.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "game/core/EnumTable.h"
#include "game/base/TutorialFlags.h"
#include "game/level/GameManager.h"
#include "game/level/ReceptionCoinController.h"
#include "game/level/VisitorController.h"
#include "game/level/VisitorQueueSlot.h"

namespace pawlish {

void ReceptionController::Update(float dt) {
  if (GameManager::Pause() || !visitorSpawningStarted) return;
  currentTime += dt;
  if (timedVisitors.empty()) return;
  // Only the head is considered: visitors come strictly in list order.
  const VisitorEntity& next = timedVisitors.front();
  if (!MayCome(next)) return;
  // The head is removed only once it has been set up. If that fails it is tried again on the next
  // update, and everyone behind it waits.
  if (SetupVisitor(next, false)) timedVisitors.erase(timedVisitors.begin());
}

bool ReceptionController::MayCome(const VisitorEntity& visitor) const {
  // appearTime counts from the clock's zero, not from the previous visitor.
  if (currentTime < visitor.appearTime || !HasEmptySlot()) return false;
  if (TutorialFlags::PanelShowing()) return false;
  // A visitor that waits for an empty reception may come during a tutorial step; the others are
  // held until the step is over.
  return visitor.waitUntilReceptionIsEmpty ? CleanReception() : !TutorialFlags::StepActive();
}

void ReceptionController::StartVisitorSpawning(const std::vector<VisitorEntity>& visitorEntities, int instantSpawned) {
  visitorsToSpawn = static_cast<int>(visitorEntities.size());
  int placed = 0;
  // placed grows only after a success, as the break skips the increment. If three are wanted and
  // the third fails, placed is 2 and the timed list begins with that third visitor, so nobody is
  // lost or repeated.
  for (int i = 0; i < instantSpawned && i < SlotsCount() && i < visitorsToSpawn; ++i, ++placed)
    if (!SetupVisitor(visitorEntities[static_cast<size_t>(i)], true)) break;
  timedVisitors.assign(visitorEntities.begin() + placed, visitorEntities.end());
  visitorSpawningStarted = true;
}

bool ReceptionController::SetupVisitor(const VisitorEntity& entity, bool fastMode) {
  const Template* prefab = GameManager::Instance().spawnData.GetVisitorPrefab(entity.visitorType);
  if (!prefab || !*prefab) {
    // A failed visitor is retried on each update, while visitorsSpawned stands still. Remembering
    // that number limits the error to one line per stuck visitor.
    if (missingTemplateLogged_ != visitorsSpawned) {
      Log::Error(std::string("ReceptionController: no template for visitor type ") + ToString(entity.visitorType) +
                 "; the visitor cannot come");
      missingTemplateLogged_ = visitorsSpawned;
    }
    return false;
  }
  Node& parent = visitorContainer ? *visitorContainer : GetNode();
  Node& node = Instantiate(*prefab, parent);
  VisitorController* visitor = node.GetComponent<VisitorController>();
  if (!visitor) visitor = &node.AddComponent<VisitorController>();
  node.SetName("Visitor " + std::to_string(visitorsSpawned) + " " + ToString(entity.visitorType));
  visitor->Setup(entity, visitorsSpawned);
  visitor->exitSlot = exitSlot;
  if (visitorSpawnPoint) node.SetPosition(visitorSpawnPoint->Position());
  Add(*visitor, fastMode);

  // Both callbacks share this flag, and it must outlive the function, hence the shared pointer. It
  // keeps arrivals and departures paired for each visitor.
  auto counted = std::make_shared<bool>(false);
  visitor->onReceptionReached.Subscribe([this, counted] {
    *counted = true;
    ++visitorsNearReception;
    onVisitorReachedReception();
  });
  // Only a visitor that reached its counter is counted off again.
  visitor->onVisitorLeave.Subscribe([this, counted] {
    if (!*counted) return;
    *counted = false;
    --visitorsNearReception;
  });
  // Raised after the visitor took its index: the first one is set up as number 0 and reported as
  // 1.
  ++visitorsSpawned;
  onVisitorSpawned(visitorsSpawned, visitorsToSpawn);
  return true;
}

void ReceptionController::Add(VisitorController& visitor, bool fastMode) {
  for (size_t k = 0; k < receptionCounters.size(); ++k) {
    ReceptionCounterNode* counter = receptionCounters[k].Get();
    if (!counter || !counter->Empty()) continue;
    // Shifts the sort order by 10 per counter, so the visitor at index 2 is drawn with 20 added to
    // its own order.
    visitor.SetOrdering(visitor.SortOrder() + 10 * static_cast<int>(k));
    counter->Put(visitor, fastMode);
    return;
  }
  Log::Warning(visitor.ToString() + ": no free counter; the visitor is not placed");
}

void ReceptionController::AddVisitors(const std::vector<VisitorEntity>& visitorEntities) {
  visitorsToSpawn += static_cast<int>(visitorEntities.size());
  // Restarts the clock without changing anyone's remaining wait, so the new visitors' times count
  // from now. At clock 30, a visitor due at 45 becomes due at 15, behind a new one due at 5.
  // Overdue visitors get negative times and stay in front.
  for (VisitorEntity& waiting : timedVisitors) waiting.appearTime -= currentTime;
  currentTime = 0.0f;
  timedVisitors.insert(timedVisitors.end(), visitorEntities.begin(), visitorEntities.end());
  // Update() looks only at the head, so the list must be sorted. The stable sort keeps waiting
  // visitors ahead of new ones due at the same time.
  std::stable_sort(timedVisitors.begin(), timedVisitors.end(),
                   [](const VisitorEntity& a, const VisitorEntity& b) { return a.appearTime < b.appearTime; });
  // Nobody has spawned here; this passes on the raised total.
  onVisitorSpawned(visitorsSpawned, visitorsToSpawn);
}

void ReceptionController::Clear() {
  visitorSpawningStarted = false;
  currentTime = 0.0f;
  visitorsSpawned = 0;
  visitorsNearReception = 0;
  missingTemplateLogged_ = -1;
  for (auto& counter : receptionCounters)
    if (counter) counter->Clear();
  // Cleared visitors leaving now must not count themselves off a fresh level.
  visitorsNearReception = 0;
}

void ReceptionController::RemoveVisitors() {
  Clear();
  // Collected from the hierarchy and not from the counters, so visitors that no longer hold a
  // counter are destroyed too, inactive ones included.
  std::vector<VisitorController*> visitors;
  (visitorContainer ? *visitorContainer : GetNode()).GetComponentsInChildren(visitors, true);
  for (VisitorController* visitor : visitors) visitor->GetNode().Destroy();
}

void ReceptionController::TakeCoinsLeft() {
  for (auto& counter : receptionCounters)
    if (counter && counter->HasCoins()) counter->TakeCoin();
}

void ReceptionController::ResetVisitorsPatience() {
  ++patienceResets;
  for (auto& counter : receptionCounters) {
    VisitorController* visitor = counter ? counter->Visitor() : nullptr;
    // Visitors still walking up or already leaving keep their timers as they are.
    if (visitor && visitor->OnReception() && visitor->StandingStill() && !visitor->Leaving()) visitor->StartNormalTimer();
  }
}

// Listed in counter order, not by age; each entry carries its appear time so that the caller can
// compare. Visitors without an order are left out.
std::vector<OrderDemand> ReceptionController::OrderDemands() const {
  std::vector<OrderDemand> demands;
  for (VisitorController* visitor : Visitors()) {
    const Order* order = visitor->OrderState();
    if (!order) continue;
    demands.push_back({order->orderAppearTime, order->animalType, order->orderedServices, order->animalReceived});
  }
  return demands;
}

// Only visitors count: coins left on a counter do not make the reception unclean. Unset counters
// are ignored, so with no counters at all this is true while HasEmptySlot() is false.
bool ReceptionController::CleanReception() const {
  return std::none_of(receptionCounters.begin(), receptionCounters.end(),
                      [](const Ref<ReceptionCounterNode>& c) { return c && c->HasVisitor(); });
}

bool ReceptionController::HasEmptySlot() const {
  return std::any_of(receptionCounters.begin(), receptionCounters.end(),
                     [](const Ref<ReceptionCounterNode>& c) { return c && c->Empty(); });
}

int ReceptionController::VisitorsCount() const { return static_cast<int>(Visitors().size()); }

std::vector<VisitorController*> ReceptionController::Visitors() const {
  std::vector<VisitorController*> visitors;
  for (const auto& counter : receptionCounters)
    if (counter && counter->HasVisitor()) visitors.push_back(counter->Visitor());
  return visitors;
}

int ReceptionController::CoinsLeft() const {
  int coins = 0;
  for (const auto& counter : receptionCounters)
    if (counter) coins += counter->CoinsCount();
  return coins;
}

// Searches the visitor container instead of the counters and returns the first visitor found at
// the reception, or null if there is none or no container is set.
VisitorController* ReceptionController::GetVisitorController() const {
  if (!visitorContainer) return nullptr;
  std::vector<VisitorController*> placed;
  visitorContainer->GetComponentsInChildren<VisitorController>(placed);
  for (VisitorController* visitor : placed)
    if (visitor->OnReception()) return visitor;
  return nullptr;
}

}  // namespace pawlish
