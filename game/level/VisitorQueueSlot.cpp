/*
 * Keeps a reference to one visitor at a time; filling the slot also starts that visitor's walk to
 * it.
 */
#include "game/level/VisitorQueueSlot.h"

#include "game/level/VisitorController.h"

namespace pawlish {

bool VisitorQueueSlot::Empty() const { return !visitor; }

VisitorController* VisitorQueueSlot::Visitor() const { return visitor.Get(); }

void VisitorQueueSlot::Put(VisitorController& visitorController) {
  // Stored before the walk starts, so the slot already counts as taken while MoveToQueueSlot runs.
  // An earlier visitor is simply replaced.
  visitor = visitorController;
  visitorController.MoveToQueueSlot(*this);
}

VisitorController* VisitorQueueSlot::Take() {
  VisitorController* taken = visitor.Get();
  visitor.Reset();
  return taken;
}

}  // namespace pawlish
