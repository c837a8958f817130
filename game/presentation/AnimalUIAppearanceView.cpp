/*
 * Shows a pet as a still picture by holding its animation at time scale 0. Setup stores the
 * record, loads its skeleton, puts the services on and then freezes the pose. Without a skeleton
 * component the calls leave the figure alone.
 */
#include "game/presentation/AnimalUIAppearanceView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/presentation/AppearanceCatalog.h"

namespace pawlish {

void AnimalUIAppearanceView::Setup(AnimalType animalType) {
  const AnimalAppearanceData* data = AppearanceCatalog::Animal(animalType);
  if (!data) {
    // A kind without a record leaves the view showing what it showed before.
    Log::Warning(std::string("AnimalUIAppearanceView: no appearance for ") + ToString(animalType));
    return;
  }
  Setup(*data, {});
}

void AnimalUIAppearanceView::Setup(const AnimalAppearanceData& data, const std::vector<ServiceType>& appliedServices) {
  // Only the address is kept, so the record must outlive its use by this view.
  appearanceData = &data;
  if (!skeleton) return;
  skeleton->SetSkeletonData(AppearanceCatalog::Skeleton(data));
  look = {};  // a fresh skeleton shows no services
  ServicesApplied(appliedServices);
  StopAnimations();
}

void AnimalUIAppearanceView::ServicesApplied(const std::vector<ServiceType>& appliedServices) {
  if (skeleton) look.ServicesApplied(skeleton->GetSkeleton(), appliedServices);
}

void AnimalUIAppearanceView::SetSortingOrder(int sortingOrder) {
  if (skeleton) skeleton->GetNode().SetDrawOrder(sortingOrder);
}

void AnimalUIAppearanceView::StopAnimations() {
  if (!skeleton || !appearanceData) return;
  skeleton->State().ClearTracks();
  if (skeleton->HasData()) skeleton->State().SetAnimation(0, appearanceData->basicIdle, false);
  skeleton->SetTimeScale(0.0f);
  // Refresh comes last, after the track and the speed are set.
  skeleton->Refresh();
}

void AnimalUIAppearanceView::SetTimeScale(float timeScale) {
  if (skeleton) skeleton->SetTimeScale(timeScale);
}

void AnimalUIAppearanceView::CycleIdleAnimations() {
  // Only the track changes here: after StopAnimations the time scale is still 0, so the pet stays
  // still until SetTimeScale raises it.
  if (skeleton && appearanceData && skeleton->HasData()) skeleton->State().SetAnimation(0, appearanceData->basicIdle, true);
}

}  // namespace pawlish
