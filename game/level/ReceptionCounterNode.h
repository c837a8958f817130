#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/Slot.h"
#include "game/level/ReceptionCoinController.h"
#include "game/level/VisitorQueueSlot.h"

namespace pawlish {

class Animal;
class VisitorController;

// A reception counter: a station with a standing place for one visitor, the place the visitor
// appears at before walking up, a place for the visitor's finished pet, and the coin heap the
// visitor leaves.  The places are the child nodes "SpawnPlace", "CounterPlace", "PetPlace" and
// "CoinsPlace", found by name when the counter starts or is set up, and made when missing.
class ReceptionCounterNode : public InteractableNode {
 public:
  ReceptionCounterNode() { interactableTag = InteractableTag::RECEPTION; }

  void Start() override;
  // Finds or makes the places the fields do not name yet.
  void EnsurePlaces();

  // No visitor, no coins and no pet waiting: only such a counter receives a new visitor.
  bool Empty() const;
  bool HasVisitor() const;
  VisitorController* Visitor() const;
  VisitorController* Get() const { return Visitor(); }
  bool HasCoins() const;
  int CoinsCount() const;
  Node* CoinsPlaceTransform() const { return coinsPlace.Get(); }
  ReceptionCoinController* CoinsController() const { return coinsController.Get(); }
  // The finished pet waiting for its visitor to leave, or null.
  Animal* WaitingAnimal() const;

  void Setup(bool boostedTime) override;
  // Places the visitor (at the counter in fast mode, else at the spawn place to walk up).
  void Put(VisitorController& visitor, bool fastMode);
  VisitorController* Take();
  void InteractionLogic(AssistantController& assistantController) override;
  // The visitor is sent out, the coins go without flying and the waiting pet is destroyed.
  void Clear() override;
  void TakeCoin();

  Ref<VisitorQueueSlot> spawnSlot;
  Ref<VisitorQueueSlot> counterSlot;
  Ref<ReceptionCoinController> coinsController;
  Ref<Slot> animalSlot;
  Ref<Node> coinsPlace;  // where the coin heap sits

 private:
  void OnVisitorLeft(VisitorController& visitor);

  struct Subscriptions {
    Ref<VisitorController> visitor;
    Subscription tap, left, pay, animal;
  } subscriptions_;
};

}  // namespace pawlish
