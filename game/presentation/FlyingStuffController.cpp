/*
 * Keeps the points that rewards fly to on top of the markers drawn on screen, and converts between
 * world and layer positions. Conversions go through the screen and the canvas. The layer's origin
 * is the canvas centre, so half the canvas size is taken off on the way in and added on the way
 * out. Awake makes the targets that are not yet set, and PlaceTargets then moves those that have a
 * drawn marker.
 */
#include "game/presentation/FlyingStuffController.h"

#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

const Camera* GameCamera() { return Game::HasCurrent() ? Game::Current().FindSingleton<Camera>() : nullptr; }

// The game's layer, once the screens have put one up.
struct UsedLayer {
  Ref<FlyingStuffController> layer;
};

}  // namespace

FlyingStuffController& FlyingStuffController::Instance() {
  Game& game = Game::Current();
  // The layer given to Use wins; while that reference is empty, the scene's own singleton serves
  // instead.
  if (FlyingStuffController* used = game.Singleton<UsedLayer>().layer.Get()) return *used;
  return game.SceneSingleton<FlyingStuffController>();
}

void FlyingStuffController::Use(FlyingStuffController& layer) { Game::Current().Singleton<UsedLayer>().layer = &layer; }

Vec2 FlyingStuffController::WorldToLayer(Vec2 world) const {
  if (worldToLayer) return worldToLayer(world);
  const Camera* camera = GameCamera();
  if (!camera) return world;
  const ScreenLayout layout(*camera);
  // On a canvas of 1000 by 2000, the canvas point (500, 1000) becomes (0, 0) and (600, 1000)
  // becomes (100, 0).
  return layout.ScreenToCanvas(camera->WorldToScreen(world)) - layout.CanvasSize() * 0.5f;
}

// Undoes only the camera conversion; the worldToLayer override has no part in it.
Vec2 FlyingStuffController::LayerToWorld(Vec2 layer) const {
  const Camera* camera = GameCamera();
  if (!camera) return layer;
  const ScreenLayout layout(*camera);
  return camera->ScreenToWorld(layout.CanvasToScreen(layer + layout.CanvasSize() * 0.5f));
}

std::optional<Vec2> FlyingStuffController::CentreOnLayer(const Node& node) const {
  const Camera* camera = GameCamera();
  if (!camera) return std::nullopt;
  const ScreenLayout layout(*camera);
  const Placement placement = layout.Place(node);
  // The middle of the rect is used, not the node's origin, so a pivot away from the centre does
  // not shift the result.
  const Vec2 screen = placement.rectToScreen.TransformPoint((placement.rectMin + placement.rectMax) * 0.5f);
  return layout.ScreenToCanvas(screen) - layout.CanvasSize() * 0.5f;
}

void FlyingStuffController::PlaceTargets() {
  if (!GameCamera()) return;  // nothing is drawn, so there is nothing to follow
  // The result is set as a local position, which is right for targets that are direct children of
  // the layer, as Awake makes them.
  auto follow = [this](Ref<Node>& target, const std::function<const Node*()>& marker, Vec2 offset = {}) {
    const Node* drawn = marker ? marker() : nullptr;
    if (!target || !drawn) return;
    if (const std::optional<Vec2> at = CentreOnLayer(*drawn)) target->SetLocalPosition(*at + offset);
  };
  follow(achievementInLevelLastTarget, markers.goal);
  // With the goal at (0, 800) on the layer, the turning point lies at (0, 580).
  follow(achievementInLevelIntermediateTarget, markers.goal, {0.f, -ACHIEVEMENT_TURN_DROP});
  follow(pawCoinInLevelTarget, markers.goal);
  follow(pawCoinDefaultTarget, markers.coins);
  follow(gemDefaultTarget, markers.gems);
  follow(livesDefaultTarget, markers.lives);
  follow(powerupsDefaultTarget, markers.powerup);
}

void FlyingStuffController::Awake() {
  Node& layer = GetNode();
  // A target assigned before Awake is kept; only empty ones get a new child node.
  auto make = [&layer](Ref<Node>& target, const char* name) {
    if (!target) target = &layer.AddChild(name);
  };
  make(pawCoinDefaultTarget, "PawCoinDefaultTarget");
  make(pawCoinInLevelTarget, "PawCoinInLevelTarget");
  make(gemDefaultTarget, "GemDefaultTarget");
  make(livesDefaultTarget, "LivesDefaultTarget");
  make(boostersDefaultTarget, "BoostersDefaultTarget");
  make(powerupsDefaultTarget, "PowerupsDefaultTarget");
  make(achievementInLevelIntermediateTarget, "AchievementInLevelIntermediateTarget");
  make(achievementInLevelLastTarget, "AchievementInLevelLastTarget");
  PlaceTargets();
}

}  // namespace pawlish
