#pragma once
// The sandbox store's purchase sheet, drawn over everything as the platform's own dialog while
// the store waits for the player's answer.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Node;
class SandboxStore;
class Text;

class StoreSheetView : public Component {
 public:
  static StoreSheetView& Build(Node& parent);
  static StoreSheetView* Find();

  void Update(float dt) override;
  bool Showing() const;
  void Buy();
  void Cancel();
  void Decline();

  Ref<Node> sheet;
  Ref<Text> productText;
  Ref<Text> priceText;

 private:
  static SandboxStore* Store();
};

}  // namespace pawlish
