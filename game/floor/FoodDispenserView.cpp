/*
 * Moves the dispenser's four animators through one filling: StartService acts at once on handle
 * and packet, StartWorkingPhase brings in bottle and treats at the handle's marked frame, and
 * Finish or RestoreState brings them back to rest.
 */
#include "game/floor/FoodDispenserView.h"

#include "game/floor/Animators.h"

namespace pawlish {

void FoodDispenserView::StartService(float /*duration*/) {
  animators::Play(handle, "Activate");
  animators::Play(filingPacket, "Appear");
}

void FoodDispenserView::StartWorkingPhase() {
  animators::Play(bottle, "Working");
  animators::Play(treats, "Activate");
}

void FoodDispenserView::Finish() {
  // Unfreezes first, so the closing animations do not start on frozen animators.
  OnPauseChange(false);
  if (bottle) bottle->SetTrigger("ToIdle");
  animators::Play(treats, "Idle");
  animators::Play(handle, "Deactivate");
  animators::Play(filingPacket, "Idle");
}

void FoodDispenserView::RestoreState() {
  if (!animators::ActiveAndEnabled(handle)) return;
  animators::Play(bottle, "Idle");
  animators::Play(handle, "Idle");
  animators::Play(filingPacket, "Idle");
  animators::Play(treats, "Idle");
}

void FoodDispenserView::OnPauseChange(bool value) {
  animators::Freeze(treats, value);
  animators::Freeze(bottle, value);
  animators::Freeze(handle, value);
  animators::Freeze(filingPacket, value);
}

}  // namespace pawlish
