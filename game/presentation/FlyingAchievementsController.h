#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace pawlish {

class FlyingAchievementView;
class Node;
class VisitorController;

// A visitor's like and smile badges: made over the visitor on the fly-in layer, they fly to the
// goal display when the level counts them, and otherwise show in place.
class FlyingAchievementsController : public Component {
 public:
  // On the visitor's node, rising from `badgePlace`, showing the likes and smiles it gives.
  static FlyingAchievementsController& AddTo(VisitorController& visitor, Node& badgePlace);

  // `onComplete` runs when the badge reaches the goal display.
  FlyingAchievementView* FlyLikes(std::function<void()> onComplete);
  FlyingAchievementView* FlySmiles(std::function<void()> onComplete);
  FlyingAchievementView* ShowLikes();
  FlyingAchievementView* ShowSmiles();

  Ref<Node> likesSpawnPoint;
  Ref<Node> smilesSpawnPoint;
  // Without a template the badge is the like or smile icon.
  Template likesPrefab;
  Template smilesPrefab;

 private:
  FlyingAchievementView& Spawn(bool likes);
};

}  // namespace pawlish
