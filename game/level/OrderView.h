#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/core/VisitorEntity.h"
#include "game/level/ItemOrderView.h"

namespace pawlish {

class Carriable;

// The order bubble above a visitor: the ordered pet with its ordered look, and one icon per item,
// ticked off as they arrive.  The frame stretches over what is still shown.
class OrderView : public Component {
 public:
  // An item's picture at the player's upgrade level.
  static std::string ItemPicture(ItemType item);
  // The badge that names a service beside the ordered pet.
  static std::string ServiceBadge(ServiceType service);

  void Setup(const VisitorEntity& visitor);
  void Clear();
  void Display(bool value);
  void OnOrderCompleted(const std::vector<Carriable*>& carriables);
  void UpdateOrderSize();
  void OnTap() { onOrderTap(); }
  bool Shown() const { return canvasGroup && canvasGroup->alpha > 0.0f; }

  Callback<> onOrderTap;
  // Each delivered part, at its world point just before it leaves the bubble.
  Callback<Vec2> onPartDelivered;
  Ref<Node> animalContainer;  // the pet part of the bubble
  Ref<Node> animalObject;     // holds the pet figure, shown with the ordered services
  std::vector<Ref<ItemOrderView>> itemViews;
  std::vector<Ref<Sprite>> serviceBadges;  // on the pet part, one per ordered service
  Ref<Sprite> viewRectTransform;               // the frame
  std::vector<Ref<Node>> orderItemTransforms;  // the parts whose widths add up, each with a Sprite
  Ref<Node> itemsContainer;
  Ref<CanvasGroup> canvasGroup;
  float offsetStart = 0.1f;
  float offsetEnd = 0.1f;
  float frameWidth = 0.0f;  // last width given to the frame
};

}  // namespace pawlish
