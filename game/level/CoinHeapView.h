#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"

namespace pawlish {

class Animator;

// A heap of coins on a counter.  Touching it (or sliding a finger onto it) raises onClick; when
// collected its coins fly one after another to the coin target, each adding its share to the
// HUD's coin goal as it lands, and the heap goes after the last one.
class CoinHeapView : public Component {
 public:
  static constexpr const char* COIN_ANIMATION_TRIGGER = "Rotate";
  static constexpr int DEFAULT_COIN_FIGURES = 3;
  static constexpr float COIN_STAGGER = 0.1f;
  static constexpr float COIN_END_SCALE = 1.6f;
  static constexpr float COIN_DESTROY_DELAY = 0.08f;
  static constexpr float HEAP_DESTROY_DELAY = 0.2f;
  static constexpr float TARGET_SIDE_OFFSET = 100.0f / 100.0f;  // 100 px to the left, in world units

  // A heap of DEFAULT_COIN_FIGURES coins with shadow, sparkle, flare and counter text.
  static Node& Build(Node& parent);

  void Awake() override;
  void CollectCoins(int coinsAmount, float flyingDuration);
  void ShowCounter();

  // The coins that have landed so far, and what they carried.
  int CoinsLanded() const { return coinsLanded; }

  Callback<> onClick;
  std::vector<Ref<Node>> coinsAnimators;  // the coin figures; their number is how many fly
  Ref<Node> particleAnimator;
  Ref<Node> shadow;
  Ref<Node> flare;
  Ref<Text> coinsCounter;
  Ref<Node> target;  // where the coins fly; above the heap without one
  std::vector<int> coinsDistribution;
  std::vector<bool> coinRotating;
  int coinsLanded = 0;
  bool collecting = false;

 private:
  void Land(size_t k, int share, bool last);
  Subscription enter_;
};

}  // namespace pawlish
