/*
 * Raises the working flag for a given time; a new start or the view's destruction cancels the
 * earlier timer, so that one cannot lower the flag too soon.
 */
#include "game/floor/ServiceView.h"

#include "engine/scene/Ref.h"
#include "game/base/Invokation.h"

namespace pawlish {

void ServiceView::StartWorking(float duration) {
  working = true;
  Invokation::StopRoutine(workingTimer_);
  Ref<ServiceView> self(this);
  workingTimer_ = Invokation::InvokeAfter(duration, [self] {
    if (self) self->working = false;
  }, true);
}

void ServiceView::OnDestroy() {
  Invokation::StopRoutine(workingTimer_);
  InteractableView::OnDestroy();
}

}  // namespace pawlish
