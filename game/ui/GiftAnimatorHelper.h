#pragma once
#include <memory>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Animator;
struct AnimatorController;
class Node;

// The gift box's opening: "Closed" sways until the "Open" bool is set, then "Open" squashes the
// box, throws the lid at its opening frame and settles into "Opened".  The opening frame raises
// onGiftOpenEvent, once per opening.
class GiftAnimatorHelper : public Component {
 public:
  static constexpr const char* OPEN = "Open";
  static constexpr const char* OPEN_FRAME_EVENT = "TriggerGiftOpenEvent";
  static constexpr float OPEN_SECONDS = 0.6f;
  static constexpr float OPEN_FRAME = 0.5f;  // of the opening, normalised

  static std::shared_ptr<const AnimatorController> Controller();

  void Awake() override;
  void TriggerGiftOpenEvent();

  Callback<> onGiftOpenEvent;
  Ref<Animator> animator;
  Ref<Node> closedGift;
  Ref<Node> openGift;

 private:
  void OnEvent(const std::string& name);
};

}  // namespace pawlish
