#include "game/presentation/FlyingStuffController.h"

#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/ui/UIManager.h"

namespace pawlish {

FlyingStuffController& FlyingStuffController::Instance() {
  Game& game = Game::Current();
  // It belongs on the screen manager's fly-in layer; a game without screens gets one of its own.
  if (UIManager* ui = game.FindSceneSingleton<UIManager>(); ui && ui->flyingStuffParent) {
    Node& layer = *ui->flyingStuffParent;
    if (auto* found = layer.GetComponent<FlyingStuffController>()) return *found;
    return layer.AddComponent<FlyingStuffController>();
  }
  return game.SceneSingleton<FlyingStuffController>();
}

Vec2 FlyingStuffController::WorldToLayer(Vec2 world) const {
  if (worldToLayer) return worldToLayer(world);
  const Camera* camera = Game::HasCurrent() ? Game::Current().FindSingleton<Camera>() : nullptr;
  if (!camera) return world;
  const ScreenLayout layout(*camera);
  return layout.ScreenToCanvas(camera->WorldToScreen(world)) - layout.CanvasSize() * 0.5f;
}

void FlyingStuffController::Awake() {
  Node& layer = GetNode();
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
}

}  // namespace pawlish
