#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"

namespace pawlish {

class Node;

// A group of reward pictures (coins, gems, lives, boosters, power-ups) streaming from a button
// to the counter that counts them, the amount split among them so the counter steps up as each
// one lands.
class FlyingGroupController : public Component {
 public:
  struct FlyingObjectConfig {
    FlyingObjectType flyingObjectType = FlyingObjectType::Coin;
    Template flyingObjectPrefab;
  };

  // The template of the first config of that type; without one, a plain icon of the type.
  Template GetFlyingObjectPrefab(FlyingObjectType type) const;

  // Flies `flyObjectsCount` pictures from flyStartPosition to `flyTarget`, the first after
  // `firstDelay` and each next one `delayBetweenItems` later; `onItemFlyEnded` gets each one's
  // share on landing and `onItemFlyStarted` as it leaves (a total that counts up at once).
  void ActivateFlight(FlyingObjectType flyingObjectType, int itemsCount, int flyObjectsCount, Node& flyTarget,
                      std::function<void(int)> onItemFlyEnded, float delayBetweenItems,
                      std::function<void(int)> onItemFlyStarted = nullptr, float firstDelay = 0.f);

  float flyAnimationTime = 0.75f;
  float scaleAnimationTime = 0.05f;
  Ref<Node> flyStartPosition;
  std::vector<FlyingObjectConfig> flyingObjectConfigs;
};

}  // namespace pawlish
