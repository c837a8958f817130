#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class VisitorController;

// A standing place for one visitor: at a counter, where it appears, or the door.
class VisitorQueueSlot : public Component {
 public:
  bool Empty() const;
  VisitorController* Visitor() const;
  VisitorController* Get() const { return Visitor(); }
  // Stores the visitor and sends it walking here.
  void Put(VisitorController& visitorController);
  VisitorController* Take();

  Ref<VisitorController> visitor;
};

}  // namespace pawlish
