/*
 * Builds a coin heap out of child nodes and plays its collection. A pointer entering the heap
 * raises onClick; CollectCoins then splits the amount among the coin figures and sends them off
 * one after another, and Land reports each share to the level as EARN_COINS progress. The last
 * landing schedules the removal of the whole heap. Tween and timer callbacks hold Refs, because
 * the heap or a coin may be destroyed before they run.
 */
#include "game/level/CoinHeapView.h"

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/input/Collider2D.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Sprite.h"
#include "game/base/AudioService.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/base/Invokation.h"
#include "game/level/LevelManager.h"
#include "game/core/RewardsUtils.h"

namespace pawlish {
namespace {

LevelManager* Level() { return GameManager::Instance().GetLevelManager(); }

bool CoinsAreMainGoal() {
  LevelManager* level = Level();
  return level && level->MainGoal().eventType == LevelEventType::EARN_COINS;
}

// Empty without a level or when nobody has set the level's target function, so callers need a
// fallback of their own.
std::optional<Vec2> InLevelCoinTarget() {
  LevelManager* level = Level();
  if (!level || !level->inLevelCoinTarget) return std::nullopt;
  return level->inLevelCoinTarget();
}

Sprite& Picture(Node& node, const char* picture, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  Sprite& sprite = node.AddComponent<Sprite>();
  sprite.picture = picture;
  sprite.size = size;
  sprite.pivot = pivot;
  return sprite;
}

}  // namespace

Node& CoinHeapView::Build(Node& parent) {
  Node& heap = parent.AddChild("CoinHeap");
  // Over the counter's bell and whoever passes in front: a heap is there to be found.
  heap.SetDrawOrder(FloorOrder::ORDER_BUBBLE - 20);
  Node& shadowNode = heap.AddChild("Shadow");
  Picture(shadowNode, "art/icons/coins_pile.svg", {0.7f, 0.7f}, {0.5f, 0.0f}).color.a = 0.0f;
  CoinHeapView& view = heap.AddComponent<CoinHeapView>();
  view.shadow = &shadowNode;
  // Two coins side by side and a third above them. Each of the DEFAULT_COIN_FIGURES needs an entry
  // here, as the loop indexes this array.
  const Vec2 places[] = {{-0.22f, 0.14f}, {0.22f, 0.14f}, {0.0f, 0.36f}};
  for (int k = 0; k < DEFAULT_COIN_FIGURES; ++k) {
    Node& coin = heap.AddChild("Coin" + std::to_string(k));
    coin.SetLocalPosition(places[k]);
    coin.SetDrawOrder(k + 1);
    Picture(coin, "art/icons/coin.svg", {0.46f, 0.46f});
    view.coinsAnimators.push_back(&coin);
  }
  Node& sparkle = heap.AddChild("Sparkle");
  sparkle.SetActive(false);
  Picture(sparkle, "art/icons/star.svg", {0.5f, 0.5f});
  view.particleAnimator = &sparkle;
  Node& flareNode = heap.AddChild("Flare");
  flareNode.SetActive(false);
  view.flare = &flareNode;
  Node& counter = heap.AddChild("Counter");
  counter.SetLocalPosition({0.0f, 0.7f});
  // Starts transparent; ShowCounter fades it in and out again.
  counter.AddComponent<CanvasGroup>().alpha = 0.0f;
  Text& text = counter.AddComponent<Text>();
  text.fontSize = 0.4f;
  view.coinsCounter = &text;
  Collider2D& area = heap.AddComponent<Collider2D>();
  area.size = {1.0f, 0.9f};
  area.offset = {0.0f, 0.3f};
  return heap;
}

void CoinHeapView::Awake() {
  PointerTarget* pointer = GetNode().GetComponent<PointerTarget>();
  if (!pointer) pointer = &GetNode().AddComponent<PointerTarget>();
  // Landing on the heap or sliding onto it both collect: no tap needed.
  enter_ = pointer->onPointerEnter.Subscribe([this](const PointerEvent&) { onClick(); });
}

void CoinHeapView::CollectCoins(int coinsAmount, float flyingDuration) {
  // The pointer can enter again while coins are in flight, and a second run would report the
  // amount twice.
  if (collecting) return;
  collecting = true;
  const bool coinsGoal = CoinsAreMainGoal();
  // The counter stands in for the visible flight: when coins are not the main goal, the amount is
  // shown here and the figures fade out during the first half of their way.
  if (!coinsGoal) ShowCounter();
  const int n = static_cast<int>(coinsAnimators.size());
  coinsDistribution = RewardsUtils::DistributeReward(coinsAmount, n);
  coinRotating.assign(coinsAnimators.size(), false);
  TweenManager& tweens = Game::Current().Tweens();
  if (shadow) tweens.Scale(*shadow, 0.0f, 0.15f);
  if (coinsCounter) coinsCounter->text = "+ " + std::to_string(coinsAmount);
  if (n == 0) {
    GetNode().Destroy();
    return;
  }

  // The heap lies in the salon; the in-level coin target is on the fly-in layer over it.
  const Vec2 end = target ? target->Position() : InLevelCoinTarget().value_or(GetNode().Position());
  const Ref<CoinHeapView> self(this);
  for (size_t k = 0; k < coinsAnimators.size(); ++k) {
    Node* coin = coinsAnimators[k].Get();
    const bool last = k + 1 == coinsAnimators.size();
    const int share = coinsDistribution[k];
    if (!coin) {
      // A figure that is already gone has no flight to wait for, so its share is reported at once
      // instead of being lost.
      Land(k, share, last);
      continue;
    }
    const Vec2 start = coin->Position();
    // Halfway to a point one unit left of the target, which bends the path. From (0, 0) to (4, 2)
    // the middle is (3, 2) / 2 = (1.5, 1).
    const Vec2 middle = (start + (end - Vec2{TARGET_SIDE_OFFSET, 0.0f})) / 2.0f;
    // With a flight of 0.5, three coins start at 0, 0.1 and 0.2 and land at 0.5, 0.6 and 0.7.
    const float delay = static_cast<float>(k) * COIN_STAGGER;
    tweens.Path(*coin, middle, end, flyingDuration).SetDelay(delay).OnStart([self, k, coinsGoal, flyingDuration] {
      if (!self) return;
      Node* c = self->coinsAnimators[k].Get();
      if (!c) return;
      self->coinRotating[k] = true;
      if (auto* animator = c->GetComponent<Animator>()) animator->SetBool(COIN_ANIMATION_TRIGGER, true);
      TweenManager& t = Game::Current().Tweens();
      if (!coinsGoal)
        if (auto* sprite = c->GetComponent<Sprite>()) t.Fade(*sprite, 0.0f, flyingDuration * 0.5f);
      if (k == 0 && self->particleAnimator) {
        self->particleAnimator->SetActive(true);
        if (!coinsGoal)
          if (auto* sprite = self->particleAnimator->GetComponent<Sprite>()) t.Fade(*sprite, 0.0f, flyingDuration * 0.5f);
      }
    }).OnComplete([self, k, share, last] {
      if (self) self->Land(k, share, last);
    });
    // Needs the same delay as the path, or a waiting coin would grow while it still lies in the
    // heap.
    tweens.Scale(*coin, COIN_END_SCALE, flyingDuration).SetDelay(delay);
  }
}

// The heap's removal delay of 0.2 is longer than a coin's 0.08, so the last coin is due to go
// before its parent.
void CoinHeapView::Land(size_t k, int share, bool last) {
  ++coinsLanded;
  if (LevelManager* level = Level()) level->onGoalProgress(LevelEventType::EARN_COINS, share);
  PlaySound(SoundKey::CoinCollect);
  if (k < coinsAnimators.size())
    if (Node* coin = coinsAnimators[k].Get()) {
      const Ref<Node> landed(coin);
      Invokation::InvokeAfter(COIN_DESTROY_DELAY, [landed] { if (landed) landed->Destroy(); }, false);
    }
  if (last) {
    const Ref<Node> heap(&GetNode());
    Invokation::InvokeAfter(HEAP_DESTROY_DELAY, [heap] { if (heap) heap->Destroy(); }, false);
  }
}

// Two tween chains run side by side. The scale overshoots to 1.1 and settles at 1.0 after 0.15 in
// all; the alpha reaches 1 after 0.05, waits 0.25 and is back at 0 after about 0.45. The flare
// starts to rise when the fade-in ends.
void CoinHeapView::ShowCounter() {
  if (!coinsCounter) return;
  TweenManager& tweens = Game::Current().Tweens();
  Node& counter = coinsCounter->GetNode();
  tweens.Scale(counter, 1.1f, 0.1f).OnComplete([&tweens, ref = Ref<Node>(&counter)] {
    if (ref) tweens.Scale(*ref, 1.0f, 0.05f);
  });
  CanvasGroup* group = counter.GetComponent<CanvasGroup>();
  if (!group) group = &counter.AddComponent<CanvasGroup>();
  const Ref<CanvasGroup> groupRef(group);
  const Ref<Node> flareRef = flare;
  tweens.Fade(*group, 1.0f, 0.05f).OnComplete([&tweens, groupRef, flareRef] {
    if (flareRef) {
      flareRef->SetActive(true);
      if (auto* animator = flareRef->GetComponent<Animator>()) animator->SetBool("Appear", true);
      tweens.LocalMove(*flareRef, flareRef->LocalPosition() + Vec2{0.0f, 1.0f}, 0.4f);
    }
    if (groupRef) tweens.Fade(*groupRef, 0.0f, 0.15f).SetDelay(0.25f);
  });
}

}  // namespace pawlish
