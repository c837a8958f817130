/*
 * Animates a pet's skeleton: a basic idle loops, sometimes gives way to one other idle, and then
 * starts again. Setup comes first, since the other methods do little or nothing without a
 * skeleton. One subscription, idleSub_, carries the idle cycle: whichever listener it holds
 * decides what happens when the current animation completes, and resetting it stops the cycle.
 */
#include "game/presentation/AnimalAppearanceView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/presentation/AppearanceCatalog.h"
#include "game/presentation/CharacterReactions.h"

namespace pawlish {

void AnimalAppearanceView::Setup(AnimalType animalType) {
  const AnimalAppearanceData* data = AppearanceCatalog::Animal(animalType);
  // A kind without a record leaves the current figure as it was.
  if (!data) {
    Log::Warning(std::string("AnimalAppearanceView: no appearance for ") + ToString(animalType));
    return;
  }
  Setup(*data);
}

void AnimalAppearanceView::Setup(const AnimalAppearanceData& appearanceData) {
  // Only the address is kept, so the data must outlive this view.
  appearance = &appearanceData;
  SetupFigure(AppearanceCatalog::Skeleton(appearanceData));
  ClearServices();
  CycleIdleAnimations();
}

void AnimalAppearanceView::ServicesApplied(const std::vector<ServiceType>& appliedServices) {
  if (skeleton) look.ServicesApplied(skeleton->GetSkeleton(), appliedServices);
  // A service just finished on a pet that moves: it answers it.
  const bool added = appliedServices.size() > servicesSeen_;
  // The count is updated before the early return, so a service added while the pet is frozen is
  // not answered later. Going from one service to two gets a reaction; the same list sent again
  // does not.
  servicesSeen_ = appliedServices.size();
  if (!added || !skeleton || skeleton->TimeScale() <= 0.f) return;
  if (appliedServices.back() == ServiceType::BATH)
    CharacterReactions::ShakeOffWater(skeleton->GetNode());
  else
    CharacterReactions::StrikePose(skeleton->GetNode());
}

void AnimalAppearanceView::ClearServices() {
  servicesSeen_ = 0;
  if (skeleton) look.ClearServices(skeleton->GetSkeleton());
}

void AnimalAppearanceView::ShowShadow() {
  if (skeleton) AnimalServiceLook::SetAttachement(skeleton->GetSkeleton(), AnimalServiceLook::SHADOW_SLOT, AnimalServiceLook::SHADOW_SLOT);
}

void AnimalAppearanceView::HideShadow() {
  if (skeleton) AnimalServiceLook::SetAttachement(skeleton->GetSkeleton(), AnimalServiceLook::SHADOW_SLOT, "");
}

void AnimalAppearanceView::SetTimeScale(float timeScale) {
  if (!skeleton) return;
  // While paused the new speed is only stored, and the skeleton's own time scale is left alone.
  if (Paused()) {
    cachedTimescale = timeScale;
    return;
  }
  skeleton->SetTimeScale(timeScale);
}

void AnimalAppearanceView::StopAnimations() {
  if (!skeleton || !appearance) return;
  // Dropped first, so that no completion can restart the idle cycle on a pet that is meant to
  // stand still.
  idleSub_.Reset();
  skeleton->State().ClearTracks();
  PlayAnimation(appearance->basicIdle, false);
  skeleton->SetTimeScale(0.0f);
  // SetTimeScale stores its value here during a pause, so the freeze has to replace it too.
  if (Paused()) cachedTimescale = 0.0f;
  // Time no longer advances at scale 0, so the pose is brought up to date by hand.
  skeleton->Refresh();
}

void AnimalAppearanceView::CycleIdleAnimations() {
  if (!skeleton || !appearance) return;
  // One listener at a time: every Setup and every put-down restarts the cycle, and piled-up
  // listeners would each roll for a break on the same loop.
  idleSub_ = skeleton->State().onComplete.Subscribe([this](TrackEntry&) { OnIdleIterationEnd(); });
  PlayAnimation(appearance->basicIdle, true);
}

void AnimalAppearanceView::OnIdleIterationEnd() {
  // Rolled once per finished loop: 0.2 breaks into another idle, while 0.5 returns and lets the
  // basic idle go on looping.
  if (Game::Current().GetRandom().Value() >= IDLE_MISC_CHANCE) return;
  idleSub_.Reset();
  const auto misc = PickAnimation(appearance->idleMisc);
  // With no other idle to pick, the cycle must be started again, as its listener was dropped just
  // above.
  if (!misc) {
    CycleIdleAnimations();
    return;
  }
  // Played once, not looped, so its completion leads back to the basic idle.
  PlayAnimation(*misc, false);
  idleSub_ = skeleton->State().onComplete.Subscribe([this](TrackEntry&) { OnDifferentIterationEnd(); });
}

void AnimalAppearanceView::OnDifferentIterationEnd() {
  idleSub_.Reset();
  CycleIdleAnimations();
}

}  // namespace pawlish
