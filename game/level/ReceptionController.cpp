#include "game/level/ReceptionController.h"

#include <algorithm>

#include "game/level/GameManager.h"

namespace pawlish {

void ReceptionController::Update(float dt) {
  if (GameManager::Pause() || !visitorSpawningStarted) return;
  currentTime += dt;
}

void ReceptionController::StartVisitorSpawning(const std::vector<VisitorEntity>& visitorEntities, int /*instantSpawned*/) {
  visitorsToSpawn = static_cast<int>(visitorEntities.size());
  // Nobody stands at a counter from the start until visitors can be placed: all are timed.
  timedVisitors = visitorEntities;
  visitorSpawningStarted = true;
}

void ReceptionController::AddVisitors(const std::vector<VisitorEntity>& visitorEntities) {
  visitorsToSpawn += static_cast<int>(visitorEntities.size());
  for (VisitorEntity& waiting : timedVisitors) waiting.appearTime -= currentTime;
  currentTime = 0.0f;
  timedVisitors.insert(timedVisitors.end(), visitorEntities.begin(), visitorEntities.end());
  std::stable_sort(timedVisitors.begin(), timedVisitors.end(),
                   [](const VisitorEntity& a, const VisitorEntity& b) { return a.appearTime < b.appearTime; });
  onVisitorSpawned(visitorsSpawned, visitorsToSpawn);
}

void ReceptionController::Clear() {
  visitorSpawningStarted = false;
  currentTime = 0.0f;
  visitorsSpawned = 0;
  for (auto& counter : receptionCounters)
    if (counter) counter->Clear();
}

void ReceptionController::TakeCoinsLeft() {
  for (auto& counter : receptionCounters)
    if (counter && counter->HasCoins()) counter->TakeCoin();
}

bool ReceptionController::CleanReception() const {
  return std::none_of(receptionCounters.begin(), receptionCounters.end(),
                      [](const Ref<ReceptionCounterNode>& c) { return c && c->HasVisitor(); });
}

}  // namespace pawlish
