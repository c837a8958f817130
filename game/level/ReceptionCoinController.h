#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/level/CoinHeapView.h"

namespace pawlish {

// A counter's coin place: the heap a paid visitor leaves, until it is touched or cleared.
class ReceptionCoinController : public Component {
 public:
  static constexpr float SCALE_DURATION = 0.2f;

  // A counter only ever holds one visitor's payment: the value is replaced, not added.
  void SpawnCoin(int goldValue);
  void TakeCoin();
  // The heap flies off; the place is empty at once.
  void CollectCoins();
  // The heap shrinks away; no coins fly.
  void Clear();
  void Setup() { Clear(); }

  bool Empty() const { return empty; }
  int CoinsCount() const { return currentGoldValue; }
  CoinHeapView* CurrentCoinHeap() const { return currentCoinHeap.Get(); }

  Callback<> onCoinsCollected;
  Template coinHeapPrefab;  // CoinHeapView::Build without one
  Ref<CoinHeapView> currentCoinHeap;
  float spawnScale = 1.0f;
  float flyingDuration = 0.5f;
  int currentGoldValue = 0;
  bool empty = true;

 private:
  Subscription clickSub_;
};

}  // namespace pawlish
