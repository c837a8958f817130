#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

namespace pawlish {

// What a visitor shows around its order: a red shake and a cross on the bubble when a delivery
// is refused, a tick over each part as it is delivered, and on payment a burst of coins with
// "+N" (and hearts when the visitor is delighted).
class VisitorFeedback : public Component {
 public:
  static constexpr float REFUSAL_SECONDS = 0.7f;
  static constexpr float TICK_SECONDS = 0.9f;
  static constexpr float BURST_SECONDS = 1.3f;
  static constexpr int BURST_COINS = 6;

  void ShowWrongDelivery();
  // A tick pops where that part of the bubble stands now (world point).
  void ShowTick(Vec2 at);
  void ShowPayment(int amount, bool delighted);
  void OnDestroy() override;

  int WrongDeliveries() const { return wrongDeliveries_; }
  int TicksShown() const { return ticksShown_; }
  bool CrossShown() const { return cross && cross->ActiveSelf(); }
  bool BurstShown() const { return burst && burst->ActiveSelf(); }

  Ref<Node> bubble;
  Ref<Sprite> bubbleFrame;
  Ref<Node> cross;
  std::vector<Ref<Node>> ticks;  // reused in turn
  Ref<Node> burst;
  Ref<Text> amountText;
  std::vector<Ref<Node>> coins;
  std::vector<Ref<Node>> hearts;

 private:
  int wrongDeliveries_ = 0;
  int ticksShown_ = 0;
  Vec2 bubbleHome_;
  bool homeKnown_ = false;
};

}  // namespace pawlish
