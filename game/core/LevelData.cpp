/*
 * Normalises a level's two visitor lists, by order of appearance and by patience.
 */
#include "game/core/LevelData.h"

#include <algorithm>

namespace pawlish {

namespace {
void SortByTime(std::vector<VisitorEntity>& list) {
  // The comparison must stay strict: with <= equal times would break the ordering that stable_sort
  // requires.
  std::stable_sort(list.begin(), list.end(),
                   [](const VisitorEntity& a, const VisitorEntity& b) { return a.appearTime < b.appearTime; });
}
void SetDefaultPatience(std::vector<VisitorEntity>& list) {
  for (auto& visitor : list) visitor.SetDefaultPatienceDurations();
}
}  // namespace

void LevelData::SortVisitorsByTime() {
  SortByTime(visitors);
  SortByTime(secondChanceVisitors);
}

// Leaves secondChanceVisitors alone; they have their own call.
void LevelData::SetMainVisitorsDefaultPatience() { SetDefaultPatience(visitors); }

void LevelData::SetAdditionalVisitorsDefaultPatience() { SetDefaultPatience(secondChanceVisitors); }

}  // namespace pawlish
