#include "game/level/ReceptionCoinController.h"

#include "engine/anim/TweenManager.h"
#include "game/base/Game.h"
#include "game/level/CoinHeapView.h"

namespace pawlish {

void ReceptionCoinController::SpawnCoin(int goldValue) {
  currentGoldValue = goldValue;
  if (empty) {
    // The heap lies in the world at this place, so it stays put under the camera.
    Node& heap = coinHeapPrefab ? Instantiate(coinHeapPrefab, GetNode()) : CoinHeapView::Build(GetNode());
    heap.SetPosition(GetNode().Position());
    heap.SetLocalRotation(0.0f);
    heap.SetLocalScale({0.0f, 0.0f});
    Game::Current().Tweens().Scale(heap, spawnScale, SCALE_DURATION);
    currentCoinHeap = heap.GetComponent<CoinHeapView>();
    if (currentCoinHeap) clickSub_ = currentCoinHeap->onClick.Subscribe([this] { TakeCoin(); });
  }
  empty = false;
}

void ReceptionCoinController::TakeCoin() {
  if (!empty) CollectCoins();
}

void ReceptionCoinController::CollectCoins() {
  if (CoinHeapView* heap = currentCoinHeap.Get()) {
    clickSub_.Reset();
    // Off the counter: the flight outlives the place, which takes a new heap at once.
    heap->GetNode().SetParent(GetNode().Parent(), true);
    heap->CollectCoins(currentGoldValue, flyingDuration);
  }
  currentCoinHeap.Reset();
  onCoinsCollected();
  empty = true;
  currentGoldValue = 0;
}

void ReceptionCoinController::Clear() {
  if (!empty) {
    if (CoinHeapView* heap = currentCoinHeap.Get()) {
      clickSub_.Reset();
      const Ref<Node> node(&heap->GetNode());
      Game::Current().Tweens().Scale(heap->GetNode(), 0.0f, SCALE_DURATION).OnComplete([node] {
        if (node) node->Destroy();
      });
    }
  }
  currentCoinHeap.Reset();
  empty = true;
  currentGoldValue = 0;
}

}  // namespace pawlish
