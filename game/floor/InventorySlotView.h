#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

// The on-screen display of one hand: an empty hand, an item's picture, or a still picture of a
// pet with its service attachments; the discard cross shows while the hand holds something.
class InventorySlotView : public Component {
 public:
  void Hide();
  void Setup(const std::string& itemSprite);
  // The pet figure under `animalView` (if any) shows the pet frozen on its first idle pose.
  void Setup(AnimalType animalType, const std::vector<ServiceType>& appliedServices);
  // The hands were refused: the plate shakes, tints red and shows a cross for a moment.
  void ShowRefusal();
  void OnDestroy() override;
  bool RefusalShown() const { return refusedMark && refusedMark->ActiveSelf(); }

  static constexpr float REFUSAL_SECONDS = 0.6f;

  Ref<Node> cross;
  Ref<Image> itemView;
  Ref<Node> animalView;
  Ref<Node> emptyHandView;
  Ref<Image> plate;        // tinted on a refusal
  Ref<Node> refusedMark;   // the red cross of a refusal
};

}  // namespace pawlish
