/*
 * Splits a reward into several pictures and sends each along a bent path from the source node to a
 * target. The start, end and scale are read once per call, so a source or target that moves later
 * does not bend flights already launched. Each picture carries its share by value: the start
 * callback gets it as the picture leaves, the end callback as it lands. The pictures live on the
 * fly-in layer, which must have its targets in place before the end point is read.
 */
#include "game/presentation/FlyingGroupController.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/core/RewardsUtils.h"
#include "game/base/AudioService.h"

namespace pawlish {
namespace {

const char* IconOf(FlyingObjectType type) {
  switch (type) {
    case FlyingObjectType::Gem: return "art/icons/gem.svg";
    case FlyingObjectType::Coin: return "art/icons/coin.svg";
    case FlyingObjectType::InfiniteLives: return "art/icons/infinite_lives.svg";
    case FlyingObjectType::PowerupPatience: return "art/icons/powerup_patience.svg";
    case FlyingObjectType::BoosterChargeUp: return "art/icons/booster_charge_up.svg";
    case FlyingObjectType::BoosterDoubleUp: return "art/icons/booster_double_up.svg";
    case FlyingObjectType::BoosterSpeedUps: return "art/icons/booster_speed_up.svg";
  }
  return "art/icons/coin.svg";
}

}  // namespace

Template FlyingGroupController::GetFlyingObjectPrefab(FlyingObjectType type) const {
  // A config of the right type but with an empty template is passed over, so a later one of the
  // same type can still be used.
  for (const auto& config : flyingObjectConfigs)
    if (config.flyingObjectType == type && config.flyingObjectPrefab) return config.flyingObjectPrefab;
  // The type is captured by value because the returned template is run after this call has ended.
  return [type](Node& parent) -> Node& {
    Node& node = parent.AddChild("Flying" + std::string(ToString(type)));
    node.AddComponent<UIRect>().size = {80, 80};
    node.AddComponent<Image>().picture = IconOf(type);
    return node;
  };
}

void FlyingGroupController::ActivateFlight(FlyingObjectType flyingObjectType, int itemsCount, int flyObjectsCount,
                                           Node& flyTarget, std::function<void(int)> onItemFlyEnded,
                                           float delayBetweenItems, std::function<void(int)> onItemFlyStarted,
                                           float firstDelay) {
  // With no pictures to fly, neither callback runs, so the caller gets no share of the amount.
  if (flyObjectsCount < 1) return;
  // One share per picture is needed here, as the loop below indexes the list up to
  // flyObjectsCount.
  const std::vector<int> shares = RewardsUtils::DistributeReward(itemsCount, flyObjectsCount);
  Node* startNode = flyStartPosition ? flyStartPosition.Get() : &GetNode();
  FlyingStuffController& layer = FlyingStuffController::Instance();
  layer.PlaceTargets();  // the counters may have moved since the last frame
  const Vec2 start = startNode->Position();
  const Vec2 end = flyTarget.Position();
  Game& game = Game::Current();
  TweenManager& tweens = game.Tweens();
  const Template prefab = GetFlyingObjectPrefab(flyingObjectType);
  const Ref<Node> source(startNode);
  const float popTime = scaleAnimationTime;
  const float restScale = startNode->LocalScale().x;
  for (int i = 0; i < flyObjectsCount; ++i) {
    const float r1 = game.GetRandom().Range(-1.0f, 1.0f);
    const float r2 = game.GetRandom().Range(-1.0f, 1.0f);
    // The path bends through the midpoint, shifted by up to 100 units on each axis so the pictures
    // spread out. From (0, 0) to (200, 400) with r1 = 0.5 and r2 = -1, it passes (0, 250).
    const Vec2 middle = (start + end) * 0.5f + Vec2{0, 1} * (100 * r1) + Vec2{1, 0} * (100 * r2);
    Node& flyer = Instantiate(prefab, layer.GetNode());
    flyer.SetPosition(start);
    flyer.SetLocalRotation(0);
    // All the pictures are made at once, so each stays hidden until its own delay is over.
    flyer.SetActive(false);
    const Ref<Node> self(flyer);
    const int share = shares[i];
    // With firstDelay 0.5 and delayBetweenItems 0.1, the third picture (i = 2) leaves after 0.7 s.
    tweens.Path(flyer, middle, end, flyAnimationTime)
        .SetDelay(firstDelay + static_cast<float>(i) * delayBetweenItems)
        .OnStart([self, source, popTime, restScale, share, onItemFlyStarted] {
          if (self) self->SetActive(true);
          if (source) {
            // Out and back to the source's own size, also when pops overlap.
            TweenManager& pops = Game::Current().Tweens();
            Sequence pop = pops.MakeSequence();
            pop.Append(pops.Scale(*source, restScale * 1.25f, popTime));
            pop.Append(pops.Scale(*source, restScale, popTime));
          }
          if (onItemFlyStarted) onItemFlyStarted(share);
        })
        .OnComplete([self, share, onItemFlyEnded] {
          if (self) self->Destroy();
          if (onItemFlyEnded) onItemFlyEnded(share);
          PlaySound(SoundKey::CoinCollect);
        });
  }
}

}  // namespace pawlish
