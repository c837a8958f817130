#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/LevelData.h"
#include "game/floor/SpawnData.h"
#include "game/progress/GameDataRecords.h"

namespace pawlish {

class LevelManager;

// The scene singleton through which the screens set up, start, continue, quit and close levels.
// Pause() and SetPause() reach the current Game's pause flag (and its onPauseChanged).
class GameManager : public Component {
 public:
  static GameManager& Instance();

  static bool Pause();
  // Stores the value and raises the Game's onPauseChanged on every write, also when nothing changes.
  static void SetPause(bool value);

  // The level for a 0-based index from the configuration's level sets, and the player's one.
  static const LevelData& SelectLevel(int index);
  static const LevelData& SelectCurrentLevel();

  // Hears every completed store purchase and sets the store up.
  void Awake() override;
  void Start() override { GetLevelManager(); }

  // The scene's LevelManager, found on first use.
  LevelManager* GetLevelManager();
  void SetLevelManager(LevelManager* manager);

  void SetLevelBoosts(bool chargeUp, bool speedUpServices, bool doubleUpEarnings);
  void SetupLevel();
  // Spends a life unless infinite lives are active.
  void StartLevel();
  void StartSecondChance();
  void Quit();
  // The level index moves on, the life comes back and the progress event carries the 1-based
  // number of the level just won.
  void OnLevelWin();
  int GetCurrentLevelReward();
  void AddCurrentLevelRewards(float coefficient);

  // Registers every money-priced bundle with the store, in configuration order.
  void InitShop();
  // The screen manager's coin and gem purchases and every completed store purchase land here.
  void Purchase(const std::string& shopId);
  // Grants the bundle's contents and takes its price; nothing when the player cannot pay.
  void Purchase(const IAPBundle& bundle);
  static bool CanPay(const IAPPrice& price);
  static void Pay(const IAPPrice& price);
  // Raised before any counter changes, so fly-ins start from the old amounts.
  Callback<const IAPBundle&> onPurchaseSuccessful;

  // The templates pets and visitors are made from.
  SpawnData spawnData;

 private:
  // Logs when the scene has no level: the screens' calls then do nothing.
  LevelManager* RequireLevelManager(const char* operation);

  Ref<LevelManager> levelManager_;
  Subscription purchaseSubscription_;
};

}  // namespace pawlish
