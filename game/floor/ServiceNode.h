#pragma once
#include "game/floor/InteractableNode.h"

namespace pawlish {

// A bath or grooming station: one service on one pet at a time.  The timed service itself comes
// with the station's pet slot and views; for now it only carries its service kind and duration.
class ServiceNode : public InteractableNode {
 public:
  void InteractionLogic(AssistantController& /*assistantController*/) override {}
  void Clear() override { busy = false; }

  ServiceType serviceType = ServiceType::BATH;
};

}  // namespace pawlish
