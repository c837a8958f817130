#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Animator;
struct AnimatorController;
class Button;
class Image;
class ScrollList;
class UpgradeData;

// Hands over the upgrades that are ready: a closed box with an empty slot per upgrade; on
// "Receive" the box opens, the new pictures fly into the slots one by one, and OK raises the
// stations' levels.
class DeliveryPopup : public AnimatedPopup {
 public:
  static constexpr int DEFAULT_VISIBLE_DELIVERIES = 3;
  static constexpr float ANIMATION_DELAY = 0.2f;
  static constexpr float MOVE_DURATION = 0.2f;
  static constexpr float POP_UP_DURATION = 0.15f;
  static constexpr float POP_DOWN_DURATION = 0.05f;
  static constexpr float ARROW_SCROLL_DURATION = 0.3f;

  // "Closed" → trigger "Receive" → "Open" (raises "ShowDelivery" when open) → "Opened".
  static std::shared_ptr<const AnimatorController> BoxController();

  void Awake() override;
  void LateUpdate(float dt) override;
  void Show() override;
  void Receive();
  void ShowDelivery();
  // Completes the upgrades of this showing, then closes.
  void Ok();
  void OnClose() override;
  void ClearDeliveries();
  void OnArrowLeftClick();
  void OnArrowRightClick();
  static SoundKey DeliverySound(UpgradeType type);
  void PlayDeliverySound(UpgradeType type);
  // Where the list scrolls when picture `index` of `count` arrives past the visible slots.
  static float ScrollPositionFor(int index, int count) { return static_cast<float>((index + 1) / count); }

  Button* OkButton() const { return okButton.Get(); }
  Node* OkButtonTransform() const;
  bool ReceiveShown() const;
  bool OkShown() const;
  bool ArrowsShown() const;
  float ScrollPosition() const;
  // First slot of the visible window.
  int FirstVisibleSlot() const;

  Callback<> onOk;
  // The tutorial's waits: the box was opened, the last picture has landed.
  Callback<> onReceived;
  Callback<> onDeliveryAnimationFinished;
  std::vector<std::function<void()>> onCloseAction;

  int visibleDeliveriesCount = DEFAULT_VISIBLE_DELIVERIES;
  Ref<Node> deliveriesParent;
  std::vector<Ref<Node>> placeholders;
  std::vector<Ref<Image>> deliveryImages;
  Ref<Node> deliverySpawnPoint;
  Ref<Button> receiveButton;
  Ref<Button> okButton;
  Ref<ScrollList> deliveriesScrollRect;
  Ref<Animator> boxAnimator;
  Ref<Image> box;
  Ref<Button> arrowLeft;
  Ref<Button> arrowRight;
  std::vector<UpgradeData*> readyUpgrades;

 private:
  Node& MakePlaceholder(int index);
  void LayoutSlots();
  void ScrollTo(float position, float duration);
  void ShowArrows(bool shown);

  Sequence moves_;
  Sequence pops_;
};

}  // namespace pawlish
