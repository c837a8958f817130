/*
 * Plays a grooming service: StartService resets the visual and starts the tool, whose marked
 * frames then call NextSmoke and NextFurs to step through the puffs and chunks. The two counters
 * hold the next index in each list and go back to 0 with each service.
 */
#include "game/floor/GroomingServiceView.h"

#include "game/floor/Animators.h"

namespace pawlish {

void GroomingServiceView::StartService(float duration) {
  StartWorking(duration);
  // Must come before the tool's Active state, since it sends the tool to Idle.
  RestoreState();
  currentSmoke = 0;
  currentFur = 0;
  NextSmoke();
  NextFurs();
  animators::Play(toolAnimator, "Active");
}

void GroomingServiceView::NextSmoke() {
  // A marked frame that arrives when no work runs resets the visual instead of adding a puff.
  if (!working) {
    RestoreState();
    return;
  }
  if (currentSmoke >= static_cast<int>(mainSmokes.size())) return;
  animators::Play(mainSmokes[static_cast<size_t>(currentSmoke)], "Activate");
  ++currentSmoke;
}

void GroomingServiceView::NextFurs() {
  if (!working) {
    RestoreState();
    return;
  }
  if (mainFurs.empty()) return;
  if (const auto& fur = mainFurs[static_cast<size_t>(currentFur)]) fur->Activate();
  // Wraps round: with 3 chunks the index runs 0, 1, 2, 0.
  currentFur = (currentFur + 1) % static_cast<int>(mainFurs.size());
}

void GroomingServiceView::Finish() {
  animators::Trigger(mainSmokes, "Deactivate");
  DeactivateFurs();
  animators::Play(toolAnimator, "Idle");
}

void GroomingServiceView::RestoreState() {
  if (!animators::ActiveAndEnabled(toolAnimator)) return;
  if (clothesView) clothesView->SetActive(true);
  animators::Play(toolAnimator, "Idle");
  animators::Play(mainSmokes, "Idle");
  DeactivateFurs();
}

void GroomingServiceView::OnPauseChange(bool value) {
  animators::Freeze(toolAnimator, value);
  animators::Freeze(mainSmokes, value);
  for (const auto& fur : mainFurs)
    if (fur) fur->OnPauseChange(value);
}

void GroomingServiceView::DeactivateFurs() {
  for (const auto& fur : mainFurs)
    if (fur) fur->Deactivate();
}

}  // namespace pawlish
