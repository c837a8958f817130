/*
 * Spawns like and smile badges when a visitor gives them. AddTo hooks the component to the
 * visitor's two events; each event either flies a badge or shows it in place, depending on whether
 * it brings a landing callback. Spawn puts the badge in the shared flying layer, and the badge's
 * own view then runs the animation and removes the node. The layer must therefore exist before a
 * visitor can give anything.
 */
#include "game/presentation/FlyingAchievementsController.h"

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/level/VisitorController.h"
#include "game/presentation/FlyingAchievementView.h"
#include "game/presentation/FlyingStuffController.h"

namespace pawlish {
namespace {

Template IconBadge(const char* name, const char* picture) {
  // Captures the bare pointers, so both strings must outlive the template; the calls in Spawn pass
  // literals.
  return [name, picture](Node& parent) -> Node& {
    Node& node = parent.AddChild(name);
    node.AddComponent<UIRect>().size = {90, 90};
    node.AddComponent<Image>().picture = picture;
    return node;
  };
}

}  // namespace

FlyingAchievementsController& FlyingAchievementsController::AddTo(VisitorController& visitor, Node& badgePlace) {
  auto& effects = visitor.GetNode().AddComponent<FlyingAchievementsController>();
  effects.likesSpawnPoint = &badgePlace;
  effects.smilesSpawnPoint = &badgePlace;
  // Both live on the visitor's node, so neither outlives the other's subscription.
  const Ref<FlyingAchievementsController> self(&effects);
  visitor.onLikesGiven.Subscribe([self](const std::function<void()>& landing) {
    if (!self) return;
    // An empty callback means nothing waits for the badge to arrive, so it appears and vanishes on
    // the spot.
    if (landing)
      self->FlyLikes(landing);
    else
      self->ShowLikes();
  });
  visitor.onSmileGiven.Subscribe([self](const std::function<void()>& landing) {
    if (!self) return;
    if (landing)
      self->FlySmiles(landing);
    else
      self->ShowSmiles();
  });
  return effects;
}

FlyingAchievementView& FlyingAchievementsController::Spawn(bool likes) {
  FlyingStuffController& layer = FlyingStuffController::Instance();
  const Template& prefab = likes ? likesPrefab : smilesPrefab;
  // With no prefab set, a plain 90 × 90 icon is built. It brings no animators, so its appearing is
  // timed by the view instead.
  Node& badge = Instantiate(prefab ? prefab : IconBadge(likes ? "LikeBadge" : "SmileBadge",
                                                        likes ? "art/icons/like.svg" : "art/icons/smile.svg"),
                            layer.GetNode());
  const Ref<Node>& spawn = likes ? likesSpawnPoint : smilesSpawnPoint;
  const Vec2 world = spawn ? spawn->Position() : GetNode().Position();
  // The spawn point lies in the world but the badge is a child of the layer, so the position is
  // converted before it is set as a local one.
  badge.SetLocalPosition(layer.WorldToLayer(world));
  badge.SetLocalRotation(0);
  FlyingAchievementView* view = badge.GetComponent<FlyingAchievementView>();
  // A prefab may bring its own view with animators already assigned; a second one is added only if
  // there is none.
  return view ? *view : badge.AddComponent<FlyingAchievementView>();
}

// The returned view belongs to a node that destroys itself after the flight, so a caller that
// keeps it should do so through a Ref.
FlyingAchievementView* FlyingAchievementsController::FlyLikes(std::function<void()> onComplete) {
  FlyingAchievementView& view = Spawn(true);
  view.Fly(std::move(onComplete));
  return &view;
}

FlyingAchievementView* FlyingAchievementsController::FlySmiles(std::function<void()> onComplete) {
  FlyingAchievementView& view = Spawn(false);
  view.Fly(std::move(onComplete));
  return &view;
}

FlyingAchievementView* FlyingAchievementsController::ShowLikes() {
  FlyingAchievementView& view = Spawn(true);
  const Ref<FlyingAchievementView> self(view);
  // Disappear has to be chained here, as Appear alone would leave the badge standing in the layer.
  view.Appear([self] {
    if (self) self->Disappear();
  });
  return &view;
}

FlyingAchievementView* FlyingAchievementsController::ShowSmiles() {
  FlyingAchievementView& view = Spawn(false);
  const Ref<FlyingAchievementView> self(view);
  view.Appear([self] {
    if (self) self->Disappear();
  });
  return &view;
}

}  // namespace pawlish
