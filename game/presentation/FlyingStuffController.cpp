#include "game/presentation/FlyingStuffController.h"

#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/ui/CurrencyCounterView.h"
#include "game/ui/LivesView.h"
#include "game/ui/MainScreen.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

const Camera* GameCamera() { return Game::HasCurrent() ? Game::Current().FindSingleton<Camera>() : nullptr; }

Node* IconOf(Node* container) {
  if (!container) return nullptr;
  Node* icon = container->Find("Icon");
  return icon ? icon : container;
}

}  // namespace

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
  const Camera* camera = GameCamera();
  if (!camera) return world;
  const ScreenLayout layout(*camera);
  return layout.ScreenToCanvas(camera->WorldToScreen(world)) - layout.CanvasSize() * 0.5f;
}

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
  const Vec2 screen = placement.rectToScreen.TransformPoint((placement.rectMin + placement.rectMax) * 0.5f);
  return layout.ScreenToCanvas(screen) - layout.CanvasSize() * 0.5f;
}

void FlyingStuffController::PlaceTargets() {
  UIManager* ui = Game::HasCurrent() ? Game::Current().FindSceneSingleton<UIManager>() : nullptr;
  if (!ui) return;
  auto follow = [this](Ref<Node>& target, const Node* marker, Vec2 offset = {}) {
    if (!target || !marker) return;
    if (const std::optional<Vec2> at = CentreOnLayer(*marker)) target->SetLocalPosition(*at + offset);
  };
  const Node* goalMarker = ui->HUDGoalIcon(LevelEventType::SERVE_CLIENTS);  // the main goal's icon
  follow(achievementInLevelLastTarget, goalMarker);
  follow(achievementInLevelIntermediateTarget, goalMarker, {0.f, -ACHIEVEMENT_TURN_DROP});
  follow(pawCoinInLevelTarget, goalMarker);
  if (CurrencyCounterView* counter = ui->currencyCounter.Get()) {
    follow(pawCoinDefaultTarget, IconOf(counter->coinsContainer.Get()));
    follow(gemDefaultTarget, IconOf(counter->gemsContainer.Get()));
  }
  if (MainScreen* main = ui->mainScreen.Get(); main && main->livesView && main->livesView->heartIconView)
    follow(livesDefaultTarget, &main->livesView->heartIconView->GetNode());
  follow(powerupsDefaultTarget, ui->HUDPowerupButton());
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
  PlaceTargets();
}

}  // namespace pawlish
