#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

class PlayerData;

class AnimatedPopup;
class AudioManager;
class BoostersInfoPopup;
class CheatsPopup;
class CurrencyCounterView;
class DailyRewardPopup;
class DeclineStarterPackConfirmPopup;
class DeclineWinnerPackConfirmPopup;
class DeliveryPopup;
class GiftScreen;
class GoalsNotReachedPopup;
class GameHUD;
class GoalsPopup;
class GoalsView;
class InitLevelPopup;
class LevelFailedPopup;
class LevelTimerView;
class LocationsPopup;
class MainScreen;
class OutOfLivesPopup;
class PausePopup;
class PopUp;
class PowerupView;
class PurchaseBoosterPopup;
class PurchasePowerUpPopup;
class QuitPopup;
class SecondChancePopup;
class SettingsPopup;
class ShopPopup;
class StarterPackPopup;
class UpgradesPopup;
class VisitorsCounter;
class WinnerPackPopup;
class WinPopup;
struct Gift;

// The screen manager: every screen and popup outside the salon floor, the stack that holds both
// the open popups and the ones queued behind them, the shared currency counter, the music state
// and the handler behind each popup button.
class UIManager : public Component {
 public:
  static UIManager& Instance();

  // Builds its children: touch blocker, effect player, HUD views, then the screens (inactive).
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // ---- stack
  void ShowPopUp(PopUp& popUp);
  void ClosePopUp();
  void CloseAllPopups();
  void ClearStack() { popUpStack.clear(); }
  void LogPopupStack() const;
  bool HasOpenPopup() const { return !popUpStack.empty(); }
  bool StackContains(const PopUp* popUp) const;
  // A tutorial step runs: popups close their own way and leave the stack empty.
  bool SomeTutorialStepActive() const { return TutorialStepActive(); }
  PopUp* Top() const;
  void UpdateCurrencyCounterView(PopUp& popUp);

  // Forward to the game's sound service, for the screens.
  void PlayAudio(SoundKey key);
  void PlayAudio(SoundKey key, float delay);
  // The touch blocker swallows every touch while active.
  void BlockInput() { touchBlocker->SetActive(true); }
  void UnlockInput() { touchBlocker->SetActive(false); }
  bool InputBlocked() const { return touchBlocker->ActiveSelf(); }

  // ---- transitions
  void ToMainScreen();
  void ToMainScreenNoChecks();
  void GoToGameplay();
  void StartLevel();
  void SetLevelBoosts(bool charge, bool speedUp, bool doubleUp);
  void Win();
  void GoalsNotReachedSecondChance();
  void GoalsNotReachedLose();
  void OpenGiftsScreen(const Gift& gift);
  void ShowPurchasePowerupPopup();
  void ShowDailyReward();
  void OpenShop();
  void ShowShopPopup() { OpenShop(); }
  void TryToShowPacksPopups();
  void TryToDeliverUpgrades();
  void Pause();
  // The operating system paused or resumed the app (focus lost or back).
  void OnApplicationPause(bool paused);
  // Escape / back: closes the popup on top if it has a way out, else pauses the level.
  void Back();

  // ---- handlers
  void OnPlay();
  void OnAddLives();
  void OnOpenUpgrades();
  void OnOpenSettings();
  void OnOpenLocations();
  void OnOpenStarterPackPopup();
  void OnCurrencyCounterOpenShop();
  void OnShopPopupClosed();
  void OnOpenShopOver() { OpenShop(); }  // upgrades, second chance and out-of-lives "+"
  void OnPurchase(const std::string& shopId);
  void OnStarterPackDecline();
  void OnWinnerPackDeclined();
  void OnNotConfirmStarterPackDecline();
  void OnNotConfirmWinnerPackDecline();
  void OnOutOfLivesClose() { ToMainScreenNoChecks(); }
  void OnBoostersInfoShow();
  void OnBoostersInfoClose();
  void OnBoosterAdd(BoosterType type);
  void OnPurchaseBooster(BoosterType type);
  void OnPurchasePowerUp(PowerUpType type);
  void OnQuit();
  void OnConfirmQuit();
  void OnCancelQuit();
  void OnPauseResume();
  void OnWinClose();
  void OnSecondChanceExit();
  void OnUseSecondChance();
  void OnLevelFailedExit();
  void OnLevelFailedRetry();
  void OnLevelFailedUpgrade();
  void OnDeliveryOk() {}
  void TryOpenOutOfLives();

  // The in-level HUD: shown with or without its goal icons (the goals popup flies them in).
  void ShowHUD(bool withGoalIcons);
  void CloseHUD();
  bool HUDShown() const;
  // The HUD's marker for a goal kind (the main goal's icon for the main kinds), or none.
  Node* HUDGoalIcon(LevelEventType type) const;
  // The goals popup's icon of this kind has landed on the HUD.
  void ShowHUDGoalIcon(LevelEventType type);
  // The HUD's power-up button, where bought power-ups fly; none without a HUD.
  Node* HUDPowerupButton() const;

  bool VisitedMainScreen() const { return visitedMainScreen_; }
  // A tutorial lesson runs: offers, the daily reward and the pause popup wait.
  static bool TutorialStepActive();
  // The music state last asked for, "None", "Menu" or "Game".
  std::string MusicStateName() const;

  Callback<> onReturnToMainScreen;
  Callback<> onCloseAllPopups;
  // What the level road asks of the level, in the order its handlers ask it; the game flow
  // carries it out.
  Callback<bool, bool, bool> onBoostsChosen;
  Callback<> onSetupWanted, onStartWanted, onSecondChanceWanted, onQuitWanted, onUnloadWanted;
  std::vector<Ref<PopUp>> popUpStack;  // back() is the top

  Ref<AudioManager> audioManager;
  Ref<Node> touchBlocker;
  Ref<Node> canvas;
  Ref<Node> flyingStuffParent;
  Ref<GameHUD> gameplayHUD;
  Ref<Node> hudNode;
  Ref<GoalsView> goalsView;
  Ref<VisitorsCounter> visitorsCounter;
  Ref<LevelTimerView> levelTimer;
  Ref<PowerupView> powerupView;

  Ref<CurrencyCounterView> currencyCounter;
  Ref<MainScreen> mainScreen;
  Ref<PausePopup> pausePopup;
  Ref<QuitPopup> quitPopup;
  Ref<QuitPopup> quitPopupInfiniteLives;
  Ref<SettingsPopup> settingsPopup;
  // Only in runs started with the testers' panel.
  Ref<CheatsPopup> cheatsPopup;
  Ref<InitLevelPopup> initLevelPopup;
  Ref<GoalsPopup> goalsPopup;
  Ref<BoostersInfoPopup> boostersInfoPopup;
  Ref<PurchaseBoosterPopup> purchaseBoosterPopup;
  Ref<PurchasePowerUpPopup> purchasePowerUpPopup;
  Ref<WinPopup> winPopup;
  Ref<SecondChancePopup> secondChancePopup;
  Ref<GoalsNotReachedPopup> goalsNotReachedPopup;
  Ref<LevelFailedPopup> levelFailedPopup;
  Ref<UpgradesPopup> upgradesPopup;
  Ref<DeliveryPopup> deliveryPopup;
  Ref<LocationsPopup> locationsPopup;
  Ref<ShopPopup> shopPopup;
  Ref<OutOfLivesPopup> outOfLivesPopup;
  Ref<DailyRewardPopup> dailyRewardPopup;
  Ref<GiftScreen> giftScreen;
  Ref<StarterPackPopup> starterPack;
  Ref<WinnerPackPopup> winnerPack;
  Ref<DeclineWinnerPackConfirmPopup> declineWinnerPackConfirmPopup;
  Ref<DeclineStarterPackConfirmPopup> declineStarterPackConfirmPopup;
  // Each level-end or in-level screen asked for ("Win", "GoalsNotReachedSecondChance",
  // "GoalsNotReachedLose", "ShowPurchasePowerupPopup"), as it is asked.
  Callback<const std::string&> onScreenRequested;

 private:
  PlayerData* player_ = nullptr;  // found on the first frame
  void BuildScreens(Node& root);
  // Takes the gems, or opens the shop when the player has too few.
  bool PayGems(int price);
  void Wire();
  // The testers' panel: its play action, F12 and the level field's typing.
  void WireCheats();
  void TryRegisterStarterPack();
  void TryAddUpgradesToStack();
  void TryAddPacksToStack();
  void TryAddDeliveryToStack();
  void TryAddDailyRewardsToStack();
  void Push(PopUp* popUp);
  void SetMusic(int state);
  void SetShopOpenEnabled(bool enabled);
  void CurrencyCounterSetupAll();
  void CurrencyCounterHide();
  // With no popup up: the full counter on the main screen, none over a level.
  void CurrencyCounterForScreen();

  bool visitedMainScreen_ = false;
};

}  // namespace pawlish
