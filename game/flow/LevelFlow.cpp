/*
 * Connects a level's callbacks to the screens and the screens' requests to the game manager,
 * through subscriptions made in the constructor. Results travel from the level to the UI; requests
 * go through the manager, apart from unloading, which goes straight to the level.
 */
#include "game/flow/LevelFlow.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/ui/GameHUD.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/ui/UIManager.h"

namespace pawlish {

LevelFlow& LevelFlow::Install(Game& game, GameManager& manager, UIManager& ui) {
  if (LevelFlow* installed = game.FindSingleton<LevelFlow>()) return *installed;
  return game.Emplace<LevelFlow>(std::make_unique<LevelFlow>(manager, ui));
}

LevelFlow::LevelFlow(GameManager& manager, UIManager& ui) : manager_(manager), ui_(ui), level_(manager.GetLevelManager()) {
  if (LevelManager* level = level_.Get()) {
    subscriptions_.Add(level->onWin, [this] { OnLevelWin(); });
    subscriptions_.Add(level->onLose, [this] { OnLevelLost(); });
    subscriptions_.Add(level->onTouchesBlocked, [this](bool blocked) {
      if (!ui_) return;
      if (blocked)
        ui_->BlockInput();
      else
        ui_->UnlockInput();
    });
    subscriptions_.Add(level->onPowerupWanted, [this] { if (ui_) ui_->ShowPurchasePowerupPopup(); });
    if (GameHUD* hud = ui.gameplayHUD.Get()) hud->Listen(*level);
    // The targets are placed before the position is read, and the result is turned into world
    // space because the coin heap's flights end there.
    level->inLevelCoinTarget = [] {
      FlyingStuffController& layer = FlyingStuffController::Instance();
      layer.PlaceTargets();
      return layer.LayerToWorld(layer.pawCoinInLevelTarget->LocalPosition());
    };
  } else {
    Log::Error("LevelFlow: the scene has no LevelManager; a level's end opens no popup");
  }
  // The boosts must arrive before the setup request: SetupLevel reads the charge and speed-up
  // flags, StartLevel the double-up one.
  subscriptions_.Add(ui.onBoostsChosen, [this](bool charge, bool speedUp, bool doubleUp) {
    if (manager_) manager_->SetLevelBoosts(charge, speedUp, doubleUp);
  });
  subscriptions_.Add(ui.onSetupWanted, [this] { if (manager_) manager_->SetupLevel(); });
  subscriptions_.Add(ui.onStartWanted, [this] { if (manager_) manager_->StartLevel(); });
  subscriptions_.Add(ui.onSecondChanceWanted, [this] { if (manager_) manager_->StartSecondChance(); });
  subscriptions_.Add(ui.onQuitWanted, [this] { if (manager_) manager_->Quit(); });
  subscriptions_.Add(ui.onUnloadWanted, [this] { if (level_) level_->UnloadLevel(); });
}

void LevelFlow::OnLevelWin() {
  // Runs while the player's level index still names the level just won; the manager advances it
  // next.
  if (ui_) ui_->Win();
  if (manager_) manager_->OnLevelWin();
}

void LevelFlow::OnLevelLost() {
  LevelManager* level = level_.Get();
  if (!level || !ui_) return;
  // An offered second chance keeps the level loaded, since StartSecondChance continues it.
  // Otherwise the unload also lifts the pause that LoseSequence set.
  if (level->secondTryAvailable) {
    ui_->GoalsNotReachedSecondChance();
  } else {
    ui_->GoalsNotReachedLose();
    level->UnloadLevel();
  }
}

}  // namespace pawlish
