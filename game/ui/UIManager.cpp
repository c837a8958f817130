/*
 * Owns the game's screens and popups and decides which one is up. Awake builds them all switched
 * off, and Start subscribes to their events, so most methods here are answers to a button or a
 * popup. Popups live on a stack: ShowPopUp covers the top one, and ClosePopUp removes it and shows
 * the one beneath. Arriving at the main screen queues the due offers on that stack first. Level
 * actions leave as events such as onSetupWanted, onStartWanted and onQuitWanted, in the order the
 * level needs them.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenLayout.h"
#include "game/base/TutorialFlags.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "game/base/DrawLayers.h"
#include "game/floor/CameraScaler.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"
#include "game/ui/GameHUD.h"
#include "game/ui/MainGoalView.h"
#include "game/level/GameManager.h"
#include "game/ui/GoalsView.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/PowerupView.h"
#include "game/ui/VisitorsCounter.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/BoostersInfoPopup.h"
#include "game/ui/CurrencyCounterView.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/DeclinePackConfirmPopup.h"
#include "game/ui/DeliveryPopup.h"
#include "game/ui/GiftScreen.h"
#include "game/ui/GiftsManager.h"
#include "game/ui/GoalsNotReachedPopup.h"
#include "game/ui/GoalsPopup.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/LevelFailedPopup.h"
#include "game/ui/LocationsPopup.h"
#include "game/ui/LivesView.h"
#include "game/ui/MainScreen.h"
#include "game/ui/OutOfLivesPopup.h"
#include "game/ui/PausePopup.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/PurchaseBoosterPopup.h"
#include "game/ui/PurchasePowerUpPopup.h"
#include "game/ui/QuitPopup.h"
#include "game/ui/SecondChancePopup.h"
#include "game/ui/AdvertView.h"
#include "game/ui/StoreSheetView.h"
#include "game/ui/UiFactory.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/CheatsPopup.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/StarterPackPopup.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/WinPopup.h"
#include "game/ui/WinnerPackPopup.h"

namespace pawlish {

namespace {

PlayerData& Player() { return PlayerData::Instance(); }
const GameData& Config() { return GameDataManager::Instance().gameData; }

template <class T>
T& MakeScreen(Node& parent, const char* name) {
  Node& node = parent.AddChild(name);
  // Switched off before the component is added, so a screen stays unseen until something shows it.
  node.SetActive(false);
  return node.AddComponent<T>();
}

LevelManager* Level() { return GameManager::Instance().GetLevelManager(); }

// No camera to move in headless runs.
void CameraToMainScreen() {
  if (CameraScaler* camera = CameraScaler::Find()) camera->ToMainScreenScaleSmooth();
}
void CameraToGame() {
  if (CameraScaler* camera = CameraScaler::Find()) camera->ToGameScreenScaleSmooth();
}

}  // namespace

UIManager& UIManager::Instance() { return Game::Current().SceneSingleton<UIManager>(); }

bool UIManager::TutorialStepActive() { return TutorialFlags::StepActive(); }

void UIManager::Awake() {
  Node& node = GetNode();
  audioManager = &node.AddChild("AudioManager").AddComponent<AudioManager>();
  GameHUD& hud = GameHUD::Build(node);
  gameplayHUD = &hud;
  hudNode = &hud.GetNode();
  // These refs point to parts the HUD has already built; they are shortcuts, not second copies.
  goalsView = hud.goalsView;
  levelTimer = hud.levelTimer;
  visitorsCounter = hud.visitorsCounter;
  powerupView = hud.powerupView;

  Node& screens = node.AddChild("Screens");
  screens.SetLayer(ScreenLayer::SCREENS);
  canvas = &screens;
  BuildScreens(screens);

  // Above every popup, so a blocked moment is blocked everywhere.  The input stops at pictures,
  // so it is an invisible full-canvas one (a bare node let a double click through a popup's
  // opening, onto the button under the finger).
  Node& blocker = ui::Rect(node, "TouchBlocker", {REFERENCE_WIDTH * 2, REFERENCE_HEIGHT * 2});
  blocker.AddComponent<Image>().color = {1, 1, 1, 0};
  blocker.SetLayer(ScreenLayer::TOUCH_BLOCKER);
  blocker.SetActive(false);
  touchBlocker = &blocker;
  StoreSheetView::Build(node);
  AdvertView::Build(node);
}

void UIManager::BuildScreens(Node& root) {
  mainScreen = &MakeScreen<MainScreen>(root, "MainScreen");
  initLevelPopup = &MakeScreen<InitLevelPopup>(root, "InitLevelPopup");
  goalsPopup = &MakeScreen<GoalsPopup>(root, "GoalsPopup");
  boostersInfoPopup = &MakeScreen<BoostersInfoPopup>(root, "BoostersInfoPopup");
  purchaseBoosterPopup = &MakeScreen<PurchaseBoosterPopup>(root, "PurchaseBoosterPopup");
  pausePopup = &MakeScreen<PausePopup>(root, "PausePopup");
  quitPopup = &MakeScreen<QuitPopup>(root, "QuitPopup");
  quitPopupInfiniteLives = &MakeScreen<QuitPopup>(root, "QuitPopupInfiniteLives");
  // Two popups of the same class that differ in this flag; OnQuit picks one by whether infinite
  // lives are active.
  quitPopupInfiniteLives->infiniteLives = true;
  purchasePowerUpPopup = &MakeScreen<PurchasePowerUpPopup>(root, "PurchasePowerUpPopup");
  winPopup = &MakeScreen<WinPopup>(root, "WinPopup");
  secondChancePopup = &MakeScreen<SecondChancePopup>(root, "SecondChancePopup");
  levelFailedPopup = &MakeScreen<LevelFailedPopup>(root, "LevelFailedPopup");
  goalsNotReachedPopup = &MakeScreen<GoalsNotReachedPopup>(root, "GoalsNotReachedPopup");
  outOfLivesPopup = &MakeScreen<OutOfLivesPopup>(root, "OutOfLivesPopup");
  locationsPopup = &MakeScreen<LocationsPopup>(root, "LocationsPopup");
  upgradesPopup = &MakeScreen<UpgradesPopup>(root, "UpgradesPopup");
  deliveryPopup = &MakeScreen<DeliveryPopup>(root, "DeliveryPopup");
  dailyRewardPopup = &MakeScreen<DailyRewardPopup>(root, "DailyRewardPopup");
  starterPack = &MakeScreen<StarterPackPopup>(root, "StarterPackPopup");
  winnerPack = &MakeScreen<WinnerPackPopup>(root, "WinnerPackPopup");
  declineStarterPackConfirmPopup = &MakeScreen<DeclineStarterPackConfirmPopup>(root, "DeclineStarterPackConfirmPopup");
  declineWinnerPackConfirmPopup = &MakeScreen<DeclineWinnerPackConfirmPopup>(root, "DeclineWinnerPackConfirmPopup");
  shopPopup = &MakeScreen<ShopPopup>(root, "ShopPopup");
  settingsPopup = &MakeScreen<SettingsPopup>(root, "SettingsPopup");
  giftScreen = &MakeScreen<GiftScreen>(root, "GiftScreen");
  // With the debug panel disabled cheatsPopup stays empty, which is why WireCheats checks it
  // first.
  if (Game::Current().Singleton<DebugPanelSwitch>().enabled) {
    cheatsPopup = &MakeScreen<CheatsPopup>(root, "CheatsPopup");
    cheatsPopup->Build();
  }
  // The counter and the flying coins stay above the popups.
  Node& counter = root.AddChild("CurrencyCounterView");
  counter.SetDrawOrder(ScreenOrder::CURRENCY_COUNTER);
  counter.SetActive(false);
  currencyCounter = &counter.AddComponent<CurrencyCounterView>();
  Node& flying = root.AddChild("FlyingStuff");
  flying.SetDrawOrder(ScreenOrder::FLYING_STUFF);
  flyingStuffParent = &flying;
  FlyingStuffController& layer = flying.AddComponent<FlyingStuffController>();
  // Uses the container itself when it has no child named "Icon", so a flight still gets a target.
  // The markers below are functions, so each target is looked up when it is asked for, and a
  // missing one gives null.
  auto iconOf = [](Node* container) -> const Node* {
    if (!container) return nullptr;
    Node* icon = container->Find("Icon");
    return icon ? icon : container;
  };
  // The main goal's icon stands for every in-level target.
  layer.markers = {
      [this] { return HUDGoalIcon(LevelEventType::SERVE_CLIENTS); },
      [this, iconOf] { return currencyCounter ? iconOf(currencyCounter->coinsContainer.Get()) : nullptr; },
      [this, iconOf] { return currencyCounter ? iconOf(currencyCounter->gemsContainer.Get()) : nullptr; },
      [this]() -> const Node* {
        MainScreen* main = mainScreen.Get();
        return main && main->livesView && main->livesView->heartIconView ? &main->livesView->heartIconView->GetNode()
                                                                          : nullptr;
      },
      [this] { return HUDPowerupButton(); },
  };
  // Handed over last, when its markers are already in place.
  FlyingStuffController::Use(layer);
}

// Wiring waits for Start because it subscribes to screens that Awake must have built.
void UIManager::Start() { Wire(); }

void UIManager::Update(float) {
  // Found once: the record lives as long as the game, longer than the screens.
  if (!player_) player_ = &Player();
  player_->CheckReadyUpgrades();
}

void UIManager::Wire() {
  // The record outlives the screens, so this handler captures no pointer to the manager and looks
  // it up on each call; without a manager it does nothing.
  Player().offerDelivery = [] {
    UIManager* ui = Game::Current().FindSceneSingleton<UIManager>();
    // Deliveries are held back until ToMainScreen has run once, so none is offered before the
    // first arrival has queued its own popups.
    if (ui && ui->visitedMainScreen_) ui->TryToDeliverUpgrades();
  };
  currencyCounter->openShop.Subscribe([this] { OnCurrencyCounterOpenShop(); });
  pausePopup->onQuit.Subscribe([this] { OnQuit(); });
  pausePopup->onResume.Subscribe([this] { OnPauseResume(); });
  // Both quit popups share their answers; only one of them is shown at a time by OnQuit.
  for (QuitPopup* quit : {quitPopup.Get(), quitPopupInfiniteLives.Get()}) {
    quit->onConfirm.Subscribe([this] { OnConfirmQuit(); });
    quit->onCancel.Subscribe([this] { OnCancelQuit(); });
  }
  winPopup->onClose.Subscribe([this] { OnWinClose(); });
  secondChancePopup->onExit.Subscribe([this] { OnSecondChanceExit(); });
  secondChancePopup->onUseSecondChance.Subscribe([this] { OnUseSecondChance(); });
  secondChancePopup->onOpenShop.Subscribe([this] { OnOpenShopOver(); });
  levelFailedPopup->onExit.Subscribe([this] { OnLevelFailedExit(); });
  levelFailedPopup->onRetry.Subscribe([this] { OnLevelFailedRetry(); });
  levelFailedPopup->onUpgrade.Subscribe([this] { OnLevelFailedUpgrade(); });
  initLevelPopup->onStartLevel.Subscribe([this](bool c, bool s, bool d) { SetLevelBoosts(c, s, d); });
  initLevelPopup->onBoostersInfo.Subscribe([this] { OnBoostersInfoShow(); });
  initLevelPopup->onBoosterAdd.Subscribe([this](BoosterType type) { OnBoosterAdd(type); });
  // The level starts when the goals summary has gone, not when SetLevelBoosts shows it.
  goalsPopup->onHidden.Subscribe([this] { StartLevel(); });
  purchaseBoosterPopup->onPurchaseBooster.Subscribe([this](BoosterType type) { OnPurchaseBooster(type); });
  purchasePowerUpPopup->onPurchasePowerUp.Subscribe([this](PowerUpType type) { OnPurchasePowerUp(type); });
  boostersInfoPopup->onClosed.Subscribe([this] { OnBoostersInfoClose(); });
  mainScreen->onPlay.Subscribe([this] { OnPlay(); });
  WireCheats();
  mainScreen->onOpenUpgrades.Subscribe([this] { OnOpenUpgrades(); });
  mainScreen->onOpenSettings.Subscribe([this] { OnOpenSettings(); });
  mainScreen->onOpenLocations.Subscribe([this] { OnOpenLocations(); });
  mainScreen->onOpenStarterPackPopup.Subscribe([this] { OnOpenStarterPackPopup(); });
  mainScreen->onAddLives.Subscribe([this] { OnAddLives(); });
  deliveryPopup->onOk.Subscribe([this] { OnDeliveryOk(); });
  // The shop and both packs report a purchase by its shop id, and all three take the same way to
  // the game manager.
  shopPopup->onPurchase.Subscribe([this](const std::string& id) { OnPurchase(id); });
  shopPopup->onClosed.Subscribe([this] { OnShopPopupClosed(); });
  starterPack->onPurchase.Subscribe([this](const std::string& id) { OnPurchase(id); });
  starterPack->onDecline.Subscribe([this] { OnStarterPackDecline(); });
  winnerPack->onPurchase.Subscribe([this](const std::string& id) { OnPurchase(id); });
  winnerPack->onDecline.Subscribe([this] { OnWinnerPackDeclined(); });
  outOfLivesPopup->onClosed.Subscribe([this] { OnOutOfLivesClose(); });
  outOfLivesPopup->onOpenShop.Subscribe([this] { OnOpenShopOver(); });
  declineWinnerPackConfirmPopup->onNo.Subscribe([this] { OnNotConfirmWinnerPackDecline(); });
  declineStarterPackConfirmPopup->onNo.Subscribe([this] { OnNotConfirmStarterPackDecline(); });
  upgradesPopup->onOpenShop.Subscribe([this] { OnOpenShopOver(); });
  Player().onLivesChanged.Subscribe([this] { TryOpenOutOfLives(); });
}

// ---------------------------------------------------------------- stack

bool UIManager::StackContains(const PopUp* popUp) const {
  return std::any_of(popUpStack.begin(), popUpStack.end(), [popUp](const Ref<PopUp>& p) { return p.Get() == popUp; });
}

// Null for an empty stack, and also when the popup on top has been destroyed.
PopUp* UIManager::Top() const { return popUpStack.empty() ? nullptr : popUpStack.back().Get(); }

void UIManager::ShowPopUp(PopUp& popUp) {
  // A refusal is silent: the caller is not told that its popup was left out. While the gift screen
  // is anywhere on the stack nothing goes on top of it, not even the gift screen again.
  if (StackContains(giftScreen.Get())) return;
  // While a gift is due only the gift screen may come up.
  if (&popUp != giftScreen.Get() && GiftsManager::HasGiftToOpen()) return;
  // The covered popup is only switched off, not closed. It keeps its place, and ClosePopUp shows
  // it again later.
  if (PopUp* top = Top()) top->GetNode().SetActive(false);
  // Stacked before Show, so code that runs during Show already finds the popup on top.
  popUpStack.emplace_back(&popUp);
  popUp.Show();
  // After Show, so the counter ends up as the new top popup wants it.
  UpdateCurrencyCounterView(popUp);
}

// Takes the top popup off and brings back the one beneath. With the shop opened over the upgrades,
// the stack goes from upgrades, shop to upgrades, which gets a full Show and its own counter
// settings.
void UIManager::ClosePopUp() {
  if (popUpStack.empty()) return;
  // The reference is copied out because pop_back destroys the one on the stack. The popup leaves
  // the stack before Close, so handlers run by Close no longer find it there.
  Ref<PopUp> closing = popUpStack.back();
  popUpStack.pop_back();
  if (closing) closing->Close();
  // A popup destroyed while stacked is skipped rather than shown.
  while (!popUpStack.empty() && !popUpStack.back()) popUpStack.pop_back();
  if (PopUp* next = Top()) {
    next->Show();
    UpdateCurrencyCounterView(*next);
  } else {
    // Back on a screen: its own counter, not whatever the closed popup asked for.
    CurrencyCounterForScreen();
  }
}

void UIManager::CloseAllPopups() {
  // Raised while the stack is still filled. Clearing it afterwards calls no Close on the popups
  // and shows nothing from beneath.
  onCloseAllPopups();
  popUpStack.clear();
}

void UIManager::LogPopupStack() const {
  Log::Info("Stack [" + std::to_string(popUpStack.size()) + "]");
  // Listed from the top down, the order in which the popups would come back.
  for (auto it = popUpStack.rbegin(); it != popUpStack.rend(); ++it)
    Log::Info(*it ? (*it)->GetNode().Name() : std::string("(destroyed)"));
}

void UIManager::UpdateCurrencyCounterView(PopUp& popUp) {
  if (!currencyCounter) return;
  // Each popup carries its own wishes for the counter; the other three flags matter only when this
  // one is set.
  if (!popUp.currencyCounterActive)
    currencyCounter->Hide();
  else
    currencyCounter->Setup(popUp.showPlusButtons, popUp.showHardCurrency, popUp.showSoftCurrency);
}

// Queues a popup without showing it or covering the one below. The arrival checks use it, and
// ToMainScreen then shows the last one queued.
void UIManager::Push(PopUp* popUp) {
  if (popUp) popUpStack.emplace_back(popUp);
}

void UIManager::PlayAudio(SoundKey key) {
  PlaySound(key);
}

void UIManager::PlayAudio(SoundKey key, float delay) {
  if (AudioService* audio = Game::Current().Audio()) audio->PlayAudio(key, delay);
}

void UIManager::SetMusic(int state) {
  // The number is cast without a check, so callers must pass a MusicState value.
  if (audioManager) audioManager->UpdateMusic(static_cast<AudioManager::MusicState>(state));
}

std::string UIManager::MusicStateName() const {
  if (!audioManager) return "None";
  switch (audioManager->currentMusicState) {
    case AudioManager::MusicState::Menu: return "Menu";
    case AudioManager::MusicState::Game: return "Game";
    default: return "None";
  }
}

void UIManager::SetShopOpenEnabled(bool enabled) {
  // Win and OnCurrencyCounterOpenShop switch this off; OnWinClose and OnShopPopupClosed switch it
  // on again. New code that turns it off needs a matching way back, or the counter stops opening
  // the shop.
  if (currencyCounter) currencyCounter->shopOpenEnabled = enabled;
}
void UIManager::CurrencyCounterSetupAll() {
  if (currencyCounter) currencyCounter->Setup(true, true, true);
}
void UIManager::CurrencyCounterHide() {
  if (currencyCounter) currencyCounter->Hide();
}
void UIManager::CurrencyCounterForScreen() {
  // Asks whether the main screen is really on show, parents included, since during a level the
  // counter has to stay hidden.
  if (mainScreen && mainScreen->GetNode().ActiveInHierarchy())
    CurrencyCounterSetupAll();
  else
    CurrencyCounterHide();
}

// ---------------------------------------------------------------- HUD

void UIManager::ShowHUD(bool withGoalIcons) {
  if (gameplayHUD) gameplayHUD->Show(withGoalIcons);
}

void UIManager::CloseHUD() {
  if (gameplayHUD) gameplayHUD->Close();
}

bool UIManager::HUDShown() const {
  // A HUD playing its disappear animation counts as gone.
  return gameplayHUD && gameplayHUD->GetNode().ActiveInHierarchy() &&
         (!gameplayHUD->animator || gameplayHUD->animator->CurrentState() != AnimatedPopup::DISAPPEAR);
}

// The three loss goals have icons of their own; the other event types fall back to the main goal's
// icon. The result is null without a HUD or when the icon is missing.
Node* UIManager::HUDGoalIcon(LevelEventType type) const {
  GoalsView* goals = gameplayHUD ? gameplayHUD->levelGoal.Get() : nullptr;
  if (!goals) return nullptr;
  switch (type) {
    case LevelEventType::LOSE_CLIENT: return goals->clientLeftIcon.Get();
    case LevelEventType::ANNOYED_CLIENT: return goals->annoyedClientIcon.Get();
    case LevelEventType::DROP_ITEMS: return goals->dropItemsIcon.Get();
    default: return goals->mainGoalView && goals->mainGoalView->goalIcon ? &goals->mainGoalView->goalIcon->GetNode() : nullptr;
  }
}

void UIManager::ShowHUDGoalIcon(LevelEventType type) {
  if (Node* icon = HUDGoalIcon(type)) icon->SetActive(true);
}

Node* UIManager::HUDPowerupButton() const {
  PowerupView* view = gameplayHUD ? gameplayHUD->GetPowerupView() : nullptr;
  return view ? &view->GetNode() : nullptr;
}

// ---------------------------------------------------------------- arrival

void UIManager::TryOpenOutOfLives() {
  // Runs on each change of lives, so it checks that the popup is not stacked already. Away from
  // the main screen it stays quiet; there OnPlay and OnLevelFailedRetry look at the lives
  // themselves.
  if (Player().Lives() == 0 && mainScreen && mainScreen->GetNode().ActiveInHierarchy() &&
      !StackContains(outOfLivesPopup.Get()))
    ShowPopUp(*outOfLivesPopup);
}

void UIManager::TryRegisterStarterPack() {
  if (ProgressRules::StarterPackAvailableForActivation() && !TutorialStepActive()) ProgressRules::TryActivateStarterPackTimer();
}

void UIManager::TryAddUpgradesToStack() {
  if (StackContains(deliveryPopup.Get()) || Player().CurrentLevelIndex() == 1) return;
  const UpgradeConfig* upgrade = Player().RecommendedUpgrade();
  if (!upgrade || TutorialStepActive()) return;
  // Both prices must be covered at once: an upgrade for 100 coins and 5 gems is not offered to a
  // player with 500 coins and 4 gems.
  if (Player().SoftCurrency() >= upgrade->softCurrency && Player().HardCurrency() >= upgrade->hardCurrency)
    Push(upgradesPopup.Get());
}

void UIManager::TryAddPacksToStack() {
  PlayerData& player = Player();
  if (ProgressRules::StarterPackAvailableForPurchase() && !starterPack->shownAtThisSession && !TutorialStepActive()) {
    // At least 1, because a period of zero would divide by zero in the next line.
    const int periodicity = std::max(1, Config().starterPackLoginShowPeriodicity);
    // With a period of 3 the offer is queued at counts 0, 3, 6 and so on. The count is raised on
    // each pass, queued or not, until the popup has been shown in this session.
    if (player.StarterPackLoggedInTimes() % periodicity == 0) Push(starterPack.Get());
    player.SetStarterPackLoggedInTimes(PlayerData::SaturatedSum(player.StarterPackLoggedInTimes(), 1));
  } else if (ProgressRules::StarterPackLastChanceAvailable() && !TutorialStepActive()) {
    // Marked as used when it is queued, so the last chance is not queued a second time on a later
    // arrival.
    player.SetStarterPackLastChanceUsed(true);
    Push(starterPack.Get());
  }
  // Queued after the starter pack and so above it: when both are due, the winner pack is seen
  // first.
  if (ProgressRules::WinnerPackAvailable() && !TutorialStepActive()) Push(winnerPack.Get());
}

void UIManager::TryAddDeliveryToStack() {
  if (Player().HasReadyUpgrades()) Push(deliveryPopup.Get());
}

void UIManager::TryAddDailyRewardsToStack() {
  if (ProgressRules::DailyRewardAvailable() && !TutorialStepActive()) Push(dailyRewardPopup.Get());
}

// Brings the player back from a level or at the start. The checks queue popups from least to most
// urgent, as the last one queued is shown first: daily reward, delivery, winner pack, starter
// pack, upgrades. The rest come up one by one as each is closed.
void UIManager::ToMainScreen() {
  Log::Info("To main screen");
  TryRegisterStarterPack();
  // Set before any popup is shown, so that a popup's own counter settings replace these and not
  // the reverse.
  CurrencyCounterSetupAll();
  CloseHUD();
  // While a gift is due nothing could be shown, and whatever stayed queued would keep the main
  // screen waiting for an empty stack instead of opening the gift.
  if (!GiftsManager::HasGiftToOpen()) {
    TryAddUpgradesToStack();
    TryAddPacksToStack();
    TryAddDeliveryToStack();
    TryAddDailyRewardsToStack();
  }
  if (!popUpStack.empty()) {
    Ref<PopUp> top = popUpStack.back();
    // The top popup was only queued, and ShowPopUp adds it again; without this pop it would be on
    // the stack twice and come back after being closed.
    popUpStack.pop_back();
    if (top) ShowPopUp(*top);
  }
  mainScreen->Show();
  onReturnToMainScreen();
  CameraToMainScreen();
  SetMusic(static_cast<int>(AudioManager::MusicState::Menu));
  visitedMainScreen_ = true;
}

// The short way back: no offers are queued and onReturnToMainScreen is not raised.
// OnLevelFailedUpgrade uses it so that the upgrades popup does not land on top of queued offers.
void UIManager::ToMainScreenNoChecks() {
  mainScreen->Show();
  CurrencyCounterSetupAll();
  CloseHUD();
  CameraToMainScreen();
  SetMusic(static_cast<int>(AudioManager::MusicState::Menu));
}

void UIManager::TryToDeliverUpgrades() {
  if (!deliveryPopup || StackContains(deliveryPopup.Get())) return;
  if (!mainScreen || !mainScreen->IsActiveAndEnabled()) return;
  // Offered only over an active main screen and while the record does not block deliveries;
  // otherwise the upgrades stay ready for the next arrival, where TryAddDeliveryToStack finds
  // them.
  if (!Player().deliveriesBlocked && Player().HasReadyUpgrades()) ShowPopUp(*deliveryPopup);
}

void UIManager::TryToShowPacksPopups() {
  TryAddPacksToStack();
  PopUp* top = Top();
  if (top && (top == winnerPack.Get() || top == starterPack.Get())) {
    // Taken off and shown again as in ToMainScreen, since ShowPopUp stacks it itself. If both
    // packs were queued, the starter pack waits beneath.
    popUpStack.pop_back();
    ShowPopUp(*top);
  }
}

// ---------------------------------------------------------------- level road

void UIManager::GoToGameplay() {
  // Goes straight into a level without the boosters or the goals summary, so it has to ask for the
  // start itself. Setup is asked for before the start, as on the longer way through
  // SetLevelBoosts.
  mainScreen->Hide();
  CurrencyCounterHide();
  if (dailyRewardPopup) dailyRewardPopup->GetNode().SetActive(false);
  onSetupWanted();
  ShowHUD(true);
  CameraToGame();
  StartLevel();
}

void UIManager::StartLevel() {
  onStartWanted();
  SetMusic(static_cast<int>(AudioManager::MusicState::Game));
}

void UIManager::SetLevelBoosts(bool charge, bool speedUp, bool doubleUp) {
  // The chosen boosts are announced before setup is asked for, so they are known by the time the
  // level is prepared.
  onBoostsChosen(charge, speedUp, doubleUp);
  ShowPopUp(*goalsPopup);
  // Silent under the goals summary; StartLevel brings the game music in when the summary has gone.
  SetMusic(static_cast<int>(AudioManager::MusicState::None));
  onSetupWanted();
  ShowHUD(false);
  CameraToGame();
}

void UIManager::Win() {
  onScreenRequested("Win");
  CloseHUD();
  // The counter may not open the shop over the win popup; OnWinClose allows it again.
  SetShopOpenEnabled(false);
  ShowPopUp(*winPopup);
  SetMusic(static_cast<int>(AudioManager::MusicState::None));
}

void UIManager::OnWinClose() {
  SetShopOpenEnabled(true);
  // The level is unloaded before the main screen is shown, while its popups are not yet queued.
  onUnloadWanted();
  ToMainScreen();
}

void UIManager::GoalsNotReachedSecondChance() {
  onScreenRequested("GoalsNotReachedSecondChance");
  // Stacked in reverse order of appearance: the notice about the missed goals covers the second
  // chance, which comes up when the notice is closed.
  ShowPopUp(*secondChancePopup);
  ShowPopUp(*goalsNotReachedPopup);
  SetMusic(static_cast<int>(AudioManager::MusicState::None));
}

void UIManager::GoalsNotReachedLose() {
  onScreenRequested("GoalsNotReachedLose");
  // As above, with the failed popup waiting beneath the notice because no second chance is left to
  // offer.
  ShowPopUp(*levelFailedPopup);
  ShowPopUp(*goalsNotReachedPopup);
  SetMusic(static_cast<int>(AudioManager::MusicState::None));
}

void UIManager::OnSecondChanceExit() {
  CurrencyCounterHide();
  ShowPopUp(*levelFailedPopup);
}

void UIManager::OnUseSecondChance() {
  // The HUD is shown again before play goes on, and the game music returns once the second chance
  // has been asked for.
  ShowHUD(true);
  CurrencyCounterHide();
  onSecondChanceWanted();
  SetMusic(static_cast<int>(AudioManager::MusicState::Game));
}

void UIManager::OnLevelFailedExit() {
  onUnloadWanted();
  CloseHUD();
  onQuitWanted();
  ToMainScreen();
}

void UIManager::OnLevelFailedRetry() {
  onQuitWanted();
  CloseHUD();
  // Lives are read after onQuitWanted, so a life taken by its listeners already counts. With none
  // left the player goes to the main screen instead of a new try.
  if (Player().Lives() <= 0)
    ToMainScreen();
  else
    ShowPopUp(*initLevelPopup);
}

void UIManager::OnLevelFailedUpgrade() {
  CloseHUD();
  onUnloadWanted();
  // The main screen comes first and without its checks, then the upgrades popup over it, so
  // closing the popup leaves the player on the main screen.
  ToMainScreenNoChecks();
  ShowPopUp(*upgradesPopup);
}

void UIManager::ShowPurchasePowerupPopup() {
  onScreenRequested("ShowPurchasePowerupPopup");
  ShowPopUp(*purchasePowerUpPopup);
}

void UIManager::Pause() {
  LevelManager* level = Level();
  // Outside a running level this has no effect, so Back with an empty stack does nothing on the
  // main screen.
  if (!level || !level->InGame()) return;
  ShowPopUp(*pausePopup);
  GameManager::SetPause(true);
}

void UIManager::OnApplicationPause(bool paused) {
  if (audioManager) audioManager->OnApplicationPause(paused);
  // Only leaving the application pauses the game; coming back does not resume it, so the player
  // finds the pause popup. A game already paused is left alone, which avoids a second pause popup.
  if (paused && !GameManager::Pause() && !TutorialStepActive()) Pause();
}

// Answers the back key by what is on top. Popups whose closing has consequences get their own exit
// method; those not named here are simply closed, and with no popup the key pauses the level.
void UIManager::Back() {
  PopUp* top = Top();
  if (!top) {
    Pause();
    return;
  }
  if (top == pausePopup.Get()) {
    // Closing the pause popup alone would leave the game paused, so it goes through Resume, whose
    // event ends in OnPauseResume.
    pausePopup->Resume();
    return;
  }
  // The level-end popups and the goals summary lead somewhere on their own; Escape leaves them.
  if (top == winPopup.Get() || top == secondChancePopup.Get() || top == levelFailedPopup.Get() ||
      top == goalsNotReachedPopup.Get() || top == goalsPopup.Get())
    return;
  if (top == initLevelPopup.Get()) {
    initLevelPopup->ExitLevelInit();
    return;
  }
  if (top == quitPopup.Get() || top == quitPopupInfiniteLives.Get()) {
    // The cast holds because top has just been matched with one of the two quit popups.
    static_cast<QuitPopup*>(top)->Cancel();
    return;
  }
  if (top == outOfLivesPopup.Get()) {
    outOfLivesPopup->OnCloseClick();
    return;
  }
  if (top == purchasePowerUpPopup.Get()) {
    purchasePowerUpPopup->OnCloseClick();
    return;
  }
  ClosePopUp();
}

// ---------------------------------------------------------------- menus

void UIManager::WireCheats() {
  if (!cheatsPopup) return;
  cheatsPopup->onPlay.Subscribe([this] { OnPlay(); });
  Input* input = Game::Current().FindSingleton<Input>();
  if (!input) return;
  // The handlers on the input hold a checked Ref instead of the manager, so input that arrives
  // after the popup is gone is ignored.
  Ref<CheatsPopup> cheats = cheatsPopup;
  input->onDebugPanel += [cheats] {
    if (cheats) cheats->ToggleShown();
  };
  input->onText += [cheats](const std::string& text) {
    if (cheats) cheats->Type(text);
  };
  input->onErase += [cheats] {
    if (cheats) cheats->Erase();
  };
}

void UIManager::OnPlay() {
  // Checked before the main screen is hidden, so a player without lives stays there under the
  // popup.
  if (Player().Lives() < 1) {
    ShowPopUp(*outOfLivesPopup);
    return;
  }
  mainScreen->Hide();
  CurrencyCounterHide();
  ShowPopUp(*initLevelPopup);
}

void UIManager::OnAddLives() {
  // With full lives the button does nothing.
  if (Player().Lives() < Player().MaxLivesCount()) ShowPopUp(*outOfLivesPopup);
}

void UIManager::OnOpenUpgrades() { ShowPopUp(*upgradesPopup); }
void UIManager::OnOpenSettings() { ShowPopUp(*settingsPopup); }
void UIManager::OnOpenLocations() { ShowPopUp(*locationsPopup); }
void UIManager::OnOpenStarterPackPopup() { ShowPopUp(*starterPack); }

void UIManager::OnCurrencyCounterOpenShop() {
  SetShopOpenEnabled(false);
  ShowPopUp(*shopPopup);
}

void UIManager::OnShopPopupClosed() {
  SetShopOpenEnabled(true);
  CurrencyCounterSetupAll();
}

void UIManager::OpenShop() { ShowPopUp(*shopPopup); }
void UIManager::ShowDailyReward() { ShowPopUp(*dailyRewardPopup); }

void UIManager::OpenGiftsScreen(const Gift& gift) {
  // Filled before it is shown. ShowPopUp lets the gift screen through while a gift is due, when
  // other popups are refused.
  giftScreen->Populate(gift);
  ShowPopUp(*giftScreen);
}

void UIManager::OnPurchase(const std::string& shopId) { GameManager::Instance().Purchase(shopId); }

void UIManager::OnStarterPackDecline() { ShowPopUp(*declineStarterPackConfirmPopup); }
void UIManager::OnWinnerPackDeclined() { ShowPopUp(*declineWinnerPackConfirmPopup); }
void UIManager::OnNotConfirmStarterPackDecline() { ShowPopUp(*starterPack); }
void UIManager::OnNotConfirmWinnerPackDecline() { ShowPopUp(*winnerPack); }

void UIManager::OnBoostersInfoShow() { ShowPopUp(*boostersInfoPopup); }
// ShowPopUp switched the level popup off when the info covered it; switching its node on brings it
// back without a call to Show here.
void UIManager::OnBoostersInfoClose() { initLevelPopup->GetNode().SetActive(true); }

void UIManager::OnBoosterAdd(BoosterType type) {
  // The booster type is set first, so the popup appears with the right offer.
  purchaseBoosterPopup->Setup(type);
  ShowPopUp(*purchaseBoosterPopup);
}

// Takes the gems and returns true, or opens the shop and returns false with nothing taken. A price
// of 50 is paid from exactly 50 gems; with 49 the shop opens. Callers must hand out goods only
// after true.
bool UIManager::PayGems(int price) {
  PlayerData& player = Player();
  if (player.HardCurrency() < price) {
    ShowPopUp(*shopPopup);
    return false;
  }
  // Widened before the sign is turned, because the negative of the lowest int does not fit an int.
  player.AddHardCurrency(-static_cast<int64_t>(price));
  return true;
}

void UIManager::OnPurchaseBooster(BoosterType type) {
  const BoosterInfo* info = Config().GetBoosterInfo(type);
  // Looked up before paying, so an unknown booster costs nothing.
  if (!info) {
    Log::Warning("OnPurchaseBooster: no booster info for this booster");
    return;
  }
  if (!PayGems(info->gemsPrice)) return;
  PlayerData& player = Player();
  player.AddBoosterCount(type, info->purchaseCount);
  player.Save();  // booster counts have no saving setter of their own
}

void UIManager::OnPurchasePowerUp(PowerUpType type) {
  const PowerUpInfo* info = Config().GetPowerUpInfo(type);
  if (!info) {
    Log::Warning("OnPurchasePowerUp: no power-up info for this power-up");
    return;
  }
  if (!PayGems(info->gemsPrice)) return;
  PlayerData& player = Player();
  player.SetPowerupsCount(PlayerData::SaturatedSum(player.PowerupsCount(), info->purchaseCount));
  // The HUD's number is not read again by itself here, so it is refreshed after the count changes.
  if (powerupView) powerupView->UpdatePowerupCount();
}

void UIManager::OnQuit() {
  ShowPopUp(Player().InfiniteLivesActive() ? *quitPopupInfiniteLives : *quitPopup);
  SetMusic(static_cast<int>(AudioManager::MusicState::None));
}

void UIManager::OnConfirmQuit() {
  onQuitWanted();
  ToMainScreen();
}

// Back to the pause popup rather than into the game, which is still paused.
void UIManager::OnCancelQuit() { ShowPopUp(*pausePopup); }

void UIManager::OnPauseResume() {
  // Lifts the pause that Pause set, then restores the game music that OnQuit may have stopped.
  GameManager::SetPause(false);
  SetMusic(static_cast<int>(AudioManager::MusicState::Game));
}

}  // namespace pawlish
