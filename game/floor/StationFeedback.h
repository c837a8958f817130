#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"

namespace pawlish {

class InteractableNode;

// How a station answers a touch: its picture squashes and a halo flashes on every tap; while
// it works, a busy mark stands by its timer and the ring pulses, and a tap then shakes the mark;
// a tap the assistant's queue cannot take shakes the station and its badge.
class StationFeedback : public Component {
 public:
  static constexpr float SQUASH_SECONDS = 0.26f;
  static constexpr float SHAKE_SECONDS = 0.36f;

  // Listens to `station` from now on.
  void Attach(InteractableNode& station);
  void LateUpdate(float dt) override;
  void OnDestroy() override;

  bool BusyMarkShown() const { return busyMark && busyMark->ActiveSelf(); }
  int Presses() const { return presses_; }
  int Refusals() const { return refusals_; }

  Ref<Node> picture;   // squashed on a tap
  Ref<Sprite> glow;    // the halo behind the picture
  Ref<Node> busyMark;  // beside the timer
  Ref<Node> timerRing;
  Ref<Node> badge;

 private:
  void Press();
  void Refuse();
  void ShowBusy(bool value);
  static void Shake(Node& node, float amplitude);

  Ref<InteractableNode> station_;
  Subscription tapSub_, refusedSub_;
  Vec2 pictureScale_{1, 1};
  bool busyShown_ = false;
  int presses_ = 0;
  int refusals_ = 0;
};

}  // namespace pawlish
