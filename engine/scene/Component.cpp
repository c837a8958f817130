/*
 * Turns changes of a component's flags into OnEnable and OnDisable calls, and hands destruction to
 * the scene's queue.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace pawlish {

Scene& Component::GetScene() const { return node_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncActive();
}

void Component::SyncActive() {
  bool want = enabled_ && !finalized_ && node_->ActiveInHierarchy();
  if (want == live_) return;
  // Recorded before the callbacks, so a handler that changes activity re-enters with the current
  // state and raises nothing twice.
  live_ = want;
  if (want && dormant_) node_->GetScene().Wake(*this);
  if (started_) {
    if (want)
      node_->GetScene().Rouse(*this);
    else
      node_->GetScene().sleepers_ = true;
  }
  if (want)
    OnEnable();
  else
    OnDisable();
}

void Component::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  node_->GetScene().QueueDestroy(*this);
}

}  // namespace pawlish
