#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/floor/InteractableNode.h"

namespace pawlish {

// A reception counter: a station with one standing place for a visitor and a heap of the coins
// the visitor left.  Serving and the coin heap's flight come with the visitors and their orders.
class ReceptionCounterNode : public InteractableNode {
 public:
  ReceptionCounterNode() { interactableTag = InteractableTag::RECEPTION; }

  bool HasVisitor() const { return static_cast<bool>(visitor); }
  bool HasCoins() const { return coinsCount > 0; }
  int CoinsCount() const { return coinsCount; }
  Node* CoinsPlaceTransform() const { return coinsPlace.Get(); }
  // Only an empty counter receives a new visitor.
  bool Empty() const { return !HasVisitor() && !HasCoins(); }

  void Setup(bool boostedTime) override {
    InteractableNode::Setup(boostedTime);
    coinsCount = 0;
  }
  void InteractionLogic(AssistantController& /*assistantController*/) override {}
  // The visitor at the counter leaves and the coins go.
  void Clear() override {
    visitor.Reset();
    coinsCount = 0;
  }
  // Collects the coins lying on the counter.
  void TakeCoin() { coinsCount = 0; }

  Ref<Node> visitor;     // the visitor standing at (or walking to) the counter
  int coinsCount = 0;    // value of the coin heap
  Ref<Node> coinsPlace;  // where the coin heap sits
};

}  // namespace pawlish
