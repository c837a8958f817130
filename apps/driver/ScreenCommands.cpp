/*
 * Presses on-screen buttons by name and describes the screen as Json for a command driver. One
 * table maps a target such as MainScreen.Play to an Operation, which pairs a test giving the
 * reason a button cannot be pressed with the action itself. Press looks up the target, runs the
 * test, throws on a reason and otherwise acts within the same call. UiSnapshot gathers the popup
 * stack and adds sections for particular screens while they apply. The sandbox store and adverts
 * are settled whenever they are looked up, so reads and presses work on their latest state. Boot
 * provides an advert service first, and Register ties it all to command names.
 */
#include "apps/driver/ScreenCommands.h"

#include <map>
#include <memory>

#include "apps/driver/CommandArgs.h"
#include "apps/driver/LessonCommands.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/services/FakeLocalNotifications.h"
#include "engine/services/FakeRewardedAds.h"
#include "engine/services/SandboxAdverts.h"
#include "engine/services/SandboxStore.h"
#include "game/ui/AdvertView.h"
#include "game/ui/RewardAdIconView.h"
#include "game/store/IAPManager.h"
#include "game/ui/StoreSheetView.h"
#include "game/app/AppBoot.h"
#include "game/app/HeadlessGame.h"
#include "game/app/LoadingScreen.h"
#include "game/core/EnumTable.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/BoosterView.h"
#include "game/ui/BoostersInfoPopup.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/DayView.h"
#include "game/ui/DeclinePackConfirmPopup.h"
#include "game/ui/DeliveryPopup.h"
#include "game/ui/GiftScreen.h"
#include "game/ui/GiftView.h"
#include "game/ui/GoalsPopup.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/LevelFailedPopup.h"
#include "game/ui/LocationCardView.h"
#include "game/ui/LocationsPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/OutOfLivesPopup.h"
#include "game/ui/PausePopup.h"
#include "game/ui/PurchaseBoosterPopup.h"
#include "game/ui/PurchasePowerUpPopup.h"
#include "game/ui/QuitPopup.h"
#include "game/ui/SecondChancePopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/CheatsPopup.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/StarterPackPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/UpgradesTab.h"
#include "game/ui/UpgradesView.h"
#include "game/ui/WinPopup.h"
#include "game/ui/WinnerPackPopup.h"

namespace pawlish {

namespace {

// The popup is on top of the stack and not on its way out.
bool Showing(UIManager& ui, const PopUp* popup) {
  // A popup covered by another one does not count, even if it is still active, since a finger
  // would reach the top one.
  if (!popup || ui.Top() != popup || !popup->GetNode().ActiveInHierarchy()) return false;
  // The closing test applies to animated popups. A plain PopUp, or one whose animator is unset,
  // counts as showing as long as it is the active top.
  const auto* animated = dynamic_cast<const AnimatedPopup*>(popup);
  return !animated || !animated->animator || animated->animator->CurrentState() != AnimatedPopup::DISAPPEAR;
}

// Any open popup rules out the main screen's buttons, though the screen itself may still be active
// beneath it. The screen's own closing animation rules them out too.
bool MainScreenShowing(UIManager& ui) {
  MainScreen* screen = ui.mainScreen.Get();
  return screen && screen->GetNode().ActiveInHierarchy() && !ui.HasOpenPopup() &&
         (!screen->animator || screen->animator->CurrentState() != AnimatedPopup::DISAPPEAR);
}

// Searched afresh for each test and press, so no pointer is kept past the life of the screen. Null
// means the screen is not there.
LoadingScreen* FindLoadingScreen(Game& game) {
  return game.GetScene().Root().GetComponentInChildren<LoadingScreen>();
}

// One pressable button. The run part relies on blocked having returned null just before: many
// actions dereference popups, buttons or views without testing them again.
struct Operation {
  // Whether the button can be pressed now; the reason when it cannot.
  std::function<const char*(UIManager&, Game&)> blocked;
  // Gets the whole command, so a target can read arguments of its own such as value, upgrade or
  // shopId. It may still throw CommandError when an argument is wrong or the button depends on it.
  std::function<void(UIManager&, Game&, const Json&)> run;
};

// Binds a popup through its UIManager field rather than a pointer to the popup, so the static
// table stays usable when the popup behind the field changes. Callers that pass a lambda must name
// P, because template deduction does not convert a lambda to std::function; callers that pass a
// method can leave P out.
template <class P>
Operation OnPopup(Ref<P> UIManager::*field, std::function<void(P&, const Json&)> run) {
  return {[field](UIManager& ui, Game&) -> const char* { return Showing(ui, (ui.*field).Get()) ? nullptr : "popup not showing"; },
          [field, run](UIManager& ui, Game&, const Json& c) { run(*(ui.*field), c); }};
}

// The method may be a base class's: several popups share one.
template <class P, class Owner>
Operation OnPopup(Ref<P> UIManager::*field, void (Owner::*method)()) {
  // The wrapper drops the command, since these buttons take no arguments, and hands the work to
  // the overload above. Owner is deduced apart from P, which is what lets a method inherited from
  // a base popup match.
  return OnPopup<P>(field, std::function<void(P&, const Json&)>([method](P& p, const Json&) { (p.*method)(); }));
}

// A switch set to "value" as a tap would set it, raising its change.
template <class P>
Operation OnSwitch(Ref<P> UIManager::*field, Ref<Toggle> P::*toggle) {
  return OnPopup<P>(field, std::function<void(P&, const Json&)>([toggle](P& p, const Json& c) {
                      // The value is the wanted state, not a flip: sending true twice leaves the
                      // switch on. A missing value is refused rather than taken as false.
                      const Json* value = FindArg(c, "value");
                      if (!value || !value->is_boolean()) throw CommandError("\"value\" must be true or false");
                      (p.*toggle)->SetIsOn(value->get<bool>());
                    }));
}

// Both halves fetch the main screen from the UIManager at press time, and the second dereferences
// it on the strength of the first.
Operation OnMainScreen(void (MainScreen::*method)()) {
  return {[](UIManager& ui, Game&) -> const char* { return MainScreenShowing(ui) ? nullptr : "main screen not showing"; },
          [method](UIManager& ui, Game&, const Json&) { (ui.mainScreen.Get()->*method)(); }};
}

// The sandbox store with every answer so far in; null when the game has another store.
SandboxStore* SettledStore(Game& game) {
  // The lookup goes by the PurchaseService interface and the cast picks out the sandbox. Settling
  // is part of the lookup, so even a snapshot or a button test settles the store before reading
  // it.
  auto* store = dynamic_cast<SandboxStore*>(game.FindSingleton<PurchaseService>());
  if (store) store->Settle();
  return store;
}

// The counterpart of SettledStore for adverts. With any RewardedAds service that is not a
// SandboxAdverts the result is null, the Advert targets answer that no advert is showing, and the
// snapshot has no advert section.
SandboxAdverts* SettledAdverts(Game& game) {
  auto* adverts = dynamic_cast<SandboxAdverts*>(game.FindSingleton<RewardedAds>());
  if (adverts) adverts->Settle();
  return adverts;
}

Operation OnAdvert(void (AdvertView::*method)()) {
  return {[](UIManager&, Game& game) -> const char* {
            // Both a current advert in the service and a view on the screen are needed, because
            // the action calls through AdvertView::Find() without testing it.
            SandboxAdverts* adverts = SettledAdverts(game);
            return adverts && adverts->Current() && AdvertView::Find() ? nullptr : "no advert showing";
          },
          [method](UIManager&, Game& game, const Json&) {
            (AdvertView::Find()->*method)();
            // Settled once more after the press, so that what the press set off is settled before
            // the command returns.
            SettledAdverts(game);
          }};
}

// One factory serves the three sheet buttons; the choice is fixed when the table is built and
// selects the view's method at press time.
Operation OnStoreSheet(SandboxStore::SheetChoice choice) {
  return {[](UIManager&, Game& game) -> const char* {
            SandboxStore* store = SettledStore(game);
            return store && store->CurrentSheet() ? nullptr : "no store sheet showing";
          },
          [choice](UIManager&, Game& game, const Json&) {
            StoreSheetView* view = StoreSheetView::Find();
            // The test before asks the store alone, so a sheet can be open there with no view to
            // press it in. That case is reported here.
            if (!view) throw CommandError("no store sheet in this game");
            if (choice == SandboxStore::SheetChoice::Buy) view->Buy();
            if (choice == SandboxStore::SheetChoice::Cancel) view->Cancel();
            if (choice == SandboxStore::SheetChoice::Decline) view->Decline();
            SettledStore(game);
          }};
}

// The quit question comes in two popups, and the targets do not say which one is meant: the one on
// show takes the press. Showing accepts only the top of the stack, so the order of the two makes
// no difference.
QuitPopup* TopQuitPopup(UIManager& ui) {
  for (QuitPopup* quit : {ui.quitPopup.Get(), ui.quitPopupInfiniteLives.Get()})
    if (Showing(ui, quit)) return quit;
  return nullptr;
}

// The popup is looked up once for the test and again for the action. Both run within one Press
// call, so the second lookup finds what the first one found.
Operation OnQuitPopup(void (QuitPopup::*method)()) {
  return {[](UIManager& ui, Game&) -> const char* { return TopQuitPopup(ui) ? nullptr : "popup not showing"; },
          [method](UIManager& ui, Game&, const Json&) { (TopQuitPopup(ui)->*method)(); }};
}

// Turns the upgrade argument into its kind, or throws with the accepted names. A new kind has to
// be added to that message by hand.
UpgradeType UpgradeArg(const Json& c) {
  const std::string name = StringArg(c, "upgrade", "");
  UpgradeType type{};
  if (!TryParse(name, type))
    throw CommandError("\"upgrade\" must be Bath, GroomingTable, GroomingStyle, FoodDispenser, PetFood or Toys");
  return type;
}

// A button of the station page on show; the page of another station cannot be tapped.
Operation OnUpgradesView(void (UpgradesView::*method)(), Ref<Button> UpgradesView::*button) {
  // The popup test receives no command, so it cannot know which page is meant. The page and its
  // button are therefore checked inside the action, and both checks throw before the view's method
  // is called.
  return OnPopup<UpgradesPopup>(&UIManager::upgradesPopup, [method, button](UpgradesPopup& p, const Json& c) {
    const UpgradeType type = UpgradeArg(c);
    // ActiveView may be null while no page is selected; that reads the same to the caller as a
    // different page being on show.
    UpgradesView* view = p.ActiveView();
    if (!view || view->UpgradeType() != type) throw CommandError(std::string(ToString(type)) + " page not showing");
    // Asking the hierarchy also catches a button that is on by itself but sits in a hidden group,
    // as when the page is in another state.
    if (!(view->*button) || !(view->*button)->GetNode().ActiveInHierarchy())
      throw CommandError(std::string(ToString(type)) + " page has no such button now");
    (view->*method)();
  });
}

// A delivery popup button that shows only at its moment.
Operation OnDeliveryButton(void (DeliveryPopup::*method)(), Ref<Button> DeliveryPopup::*button) {
  return {[button](UIManager& ui, Game&) -> const char* {
            // The popup is tested first, both to give the more useful reason and because the next
            // line dereferences it to reach the button.
            if (!Showing(ui, ui.deliveryPopup.Get())) return "popup not showing";
            return (ui.deliveryPopup.Get()->*button)->GetNode().ActiveSelf() ? nullptr : "button not shown";
          },
          [method](UIManager& ui, Game&, const Json&) { (ui.deliveryPopup.Get()->*method)(); }};
}

const std::map<std::string, Operation, std::less<>>& Operations() {
  using U = UIManager;
  // Built on first use and kept for the whole run, so entries hold member pointers and code, not
  // game objects. A new button needs one entry here; a lambda that throws its own reason has to
  // spell out the target name itself, since Press adds it only to reasons from the test.
  static const std::map<std::string, Operation, std::less<>> operations = {
      {"LoadingScreen.Play",
       {[](U&, Game& game) -> const char* {
          // The two reasons differ so that a caller can tell a screen worth waiting for from one
          // that is not there.
          LoadingScreen* loading = FindLoadingScreen(game);
          if (!loading) return "loading screen not showing";
          return loading->Loaded() ? nullptr : "still loading";
        },
        [](U&, Game& game, const Json&) { FindLoadingScreen(game)->Play(); }}},
      {"MainScreen.Play", OnMainScreen(&MainScreen::Play)},
      {"MainScreen.OpenUpgrades", OnMainScreen(&MainScreen::OpenUpgrades)},
      {"MainScreen.OpenSettings", OnMainScreen(&MainScreen::OpenSettings)},
      {"MainScreen.OpenLocations", OnMainScreen(&MainScreen::OpenLocations)},
      {"MainScreen.OpenStarterPackPopup", OnMainScreen(&MainScreen::OpenStarterPackPopup)},
      {"MainScreen.AddLives", OnMainScreen(&MainScreen::AddLives)},
      {"MainScreen.OpenShop", {[](U& ui, Game&) -> const char* { return MainScreenShowing(ui) ? nullptr : "main screen not showing"; },
                               [](U& ui, Game&, const Json&) { ui.OnCurrencyCounterOpenShop(); }}},
      {"ShopPopup.Purchase", OnPopup<ShopPopup>(&U::shopPopup, [](ShopPopup& p, const Json& c) {
         // PurchaseEntry reports an unknown id through its result alone as far as this caller
         // sees, so false is turned into an error instead of passing as a purchase.
         const std::string id = StringArg(c, "shopId", "");
         if (!p.PurchaseEntry(id)) throw CommandError("ShopPopup.Purchase: the shop has no entry \"" + id + "\"");
         // The action of a popup entry is not given the Game, so the current one is used, and only
         // when there is one. Settling here completes the store's part within the same command.
         if (Game::HasCurrent()) SettledStore(Game::Current());
       })},
      {"ShopPopup.ScrollColumns", OnPopup<ShopPopup>(&U::shopPopup, [](ShopPopup& p, const Json& c) {
         const Json* columns = FindArg(c, "columns");
         // Only the kind is checked: a negative count is passed on to ScrollColumns as it is.
         if (!columns || !columns->is_number_integer()) throw CommandError("\"columns\" must be a whole number");
         p.ScrollColumns(columns->get<int>());
       })},
      {"StoreSheet.Buy", OnStoreSheet(SandboxStore::SheetChoice::Buy)},
      {"Advert.WatchToEnd", OnAdvert(&AdvertView::WatchToEnd)},
      {"Advert.Close", OnAdvert(&AdvertView::Close)},
      {"RewardAdIconView.ViewRewardAd",
       {[](U& ui, Game&) -> const char* {
          // The main screen test comes first because the next line reads through ui.mainScreen.
          // The icon must exist and be switched on, and the action then takes its view component
          // without a further test.
          if (!MainScreenShowing(ui)) return "main screen not showing";
          return ui.mainScreen->rewardAdIcon && ui.mainScreen->rewardAdIcon->ActiveSelf() ? nullptr : "no gem offer showing";
        },
        [](U& ui, Game& game, const Json&) {
          ui.mainScreen->rewardAdIcon->GetComponent<RewardAdIconView>()->ViewRewardAd();
          SettledAdverts(game);
        }}},
      {"StoreSheet.Cancel", OnStoreSheet(SandboxStore::SheetChoice::Cancel)},
      {"StoreSheet.Decline", OnStoreSheet(SandboxStore::SheetChoice::Decline)},
      // Through the button, as a finger: the lessons wait for its click.
      {"InitLevelPopup.StartLevel", OnPopup<InitLevelPopup>(&U::initLevelPopup, [](InitLevelPopup& p, const Json&) {
         p.PlayButton()->Click();
       })},
      {"InitLevelPopup.ExitLevelInit", OnPopup(&U::initLevelPopup, &InitLevelPopup::ExitLevelInit)},
      {"InitLevelPopup.ShowBoostersInfo", OnPopup(&U::initLevelPopup, &InitLevelPopup::ShowBoostersInfo)},
      {"InitLevelPopup.BoosterSwitch", OnPopup<InitLevelPopup>(&U::initLevelPopup, [](InitLevelPopup& p, const Json& c) {
         // The booster is named as in the BoosterType enum, and an unknown name throws before any
         // view is fetched.
         const std::string name = StringArg(c, "booster", "");
         BoosterType type{};
         if (!TryParse(name, type)) throw CommandError("\"booster\" must be CHARGE_UP, SPEED_UP_SERVICES or DOUBLE_UP_EARNINGS");
         p.GetBoosterView(type)->BoosterSwitch();
       })},
      {"BoostersInfoPopup.OnCloseClick", OnPopup(&U::boostersInfoPopup, &BoostersInfoPopup::OnCloseClick)},
      {"PurchaseBoosterPopup.Purchase", OnPopup(&U::purchaseBoosterPopup, &PurchaseBoosterPopup::Purchase)},
      {"PurchaseBoosterPopup.OnCloseClick", OnPopup(&U::purchaseBoosterPopup, &PurchaseBoosterPopup::OnCloseClick)},
      {"GoalsPopup.Hide", {[](U& ui, Game&) -> const char* {
                             if (!Showing(ui, ui.goalsPopup.Get())) return "popup not showing";
                             // Being on show is not enough here. The separate reason tells a
                             // script to wait and press again rather than to look for another
                             // popup.
                             return ui.goalsPopup->ContinueUsable() ? nullptr : "not yet usable";
                           },
                           [](U& ui, Game&, const Json&) { ui.goalsPopup->Hide(); }}},
      {"WinPopup.OnClose", {[](U& ui, Game&) -> const char* {
                              if (!Showing(ui, ui.winPopup.Get())) return "popup not showing";
                              // The popup stays up while the payout runs, so this too is a reason
                              // to retry later.
                              return ui.winPopup->PayoutFinished() ? nullptr : "payout still running";
                            },
                            [](U& ui, Game&, const Json&) { ui.winPopup->OnClose(); }}},
      {"WinPopup.OnDoubleReward", {[](U& ui, Game&) -> const char* {
                                     if (!Showing(ui, ui.winPopup.Get())) return "popup not showing";
                                     // The popup can be up without its doubling button, so the
                                     // button's own state is checked after the popup's.
                                     return ui.winPopup->doubleButton->GetNode().ActiveSelf() ? nullptr : "no double button";
                                   },
                                   [](U& ui, Game&, const Json&) { ui.winPopup->OnDoubleReward(); }}},
      {"SecondChancePopup.SecondChance", OnPopup(&U::secondChancePopup, &SecondChancePopup::SecondChance)},
      {"SecondChancePopup.ExitSecondChance", OnPopup(&U::secondChancePopup, &SecondChancePopup::ExitSecondChance)},
      {"LevelFailedPopup.Retry", OnPopup(&U::levelFailedPopup, &LevelFailedPopup::Retry)},
      {"LevelFailedPopup.Upgrade", OnPopup(&U::levelFailedPopup, &LevelFailedPopup::Upgrade)},
      {"LevelFailedPopup.Exit", OnPopup(&U::levelFailedPopup, &LevelFailedPopup::Exit)},
      {"OutOfLivesPopup.OnGemsRefill", OnPopup(&U::outOfLivesPopup, &OutOfLivesPopup::OnGemsRefill)},
      {"OutOfLivesPopup.OnAdRefill", OnPopup(&U::outOfLivesPopup, &OutOfLivesPopup::OnAdRefill)},
      {"OutOfLivesPopup.OnCloseClick", OnPopup(&U::outOfLivesPopup, &OutOfLivesPopup::OnCloseClick)},
      {"PausePopup.Resume", OnPopup(&U::pausePopup, &PausePopup::Resume)},
      {"PausePopup.Quit", OnPopup(&U::pausePopup, &PausePopup::Quit)},
      {"QuitPopup.Confirm", OnQuitPopup(&QuitPopup::Confirm)},
      {"QuitPopup.Cancel", OnQuitPopup(&QuitPopup::Cancel)},
      {"PurchasePowerUpPopup.Purchase", OnPopup(&U::purchasePowerUpPopup, &PurchasePowerUpPopup::Purchase)},
      {"PurchasePowerUpPopup.OnCloseClick", OnPopup(&U::purchasePowerUpPopup, &PurchasePowerUpPopup::OnCloseClick)},
      {"LocationsPopup.OnCloseClick", OnPopup(&U::locationsPopup, &LocationsPopup::OnCloseClick)},
      {"LocationCardView.Collect", OnPopup<LocationsPopup>(&U::locationsPopup, [](LocationsPopup& p, const Json&) {
         // The command has no argument for a location, so the press goes to the card at index 0.
         LocationCardView* card = p.GetLocationCardView(0);
         // The card, its button and the button's state are tested in that order, each guarding the
         // next. Without a visible button there is no income to take and the press is an error,
         // not a silent success.
         if (!card || !card->receivePaymentButton || !card->receivePaymentButton->GetNode().ActiveSelf())
           throw CommandError("LocationCardView.Collect: no income to collect");
         card->Collect();
       })},
      {"DailyRewardPopup.Collect", OnPopup(&U::dailyRewardPopup, &DailyRewardPopup::Collect)},
      {"DailyRewardPopup.LoseStreak", OnPopup<DailyRewardPopup>(&U::dailyRewardPopup, [](DailyRewardPopup& p, const Json&) {
         // The popup shows on ordinary days too, without this button. The check sits in the action
         // because the shared popup test knows nothing of single buttons, and it throws before the
         // streak is touched.
         if (!p.loseStreakButton->GetNode().ActiveSelf()) throw CommandError("DailyRewardPopup.LoseStreak: no day missed");
         p.LoseStreak();
       })},
      {"DailyRewardPopup.SaveStreak", OnPopup<DailyRewardPopup>(&U::dailyRewardPopup, [](DailyRewardPopup& p, const Json&) {
         // The same rule as for LoseStreak, tested on the other button.
         if (!p.saveStreakButton->GetNode().ActiveSelf()) throw CommandError("DailyRewardPopup.SaveStreak: no day missed");
         p.SaveStreak();
       })},
      {"GiftScreen.OnCollectClick", OnPopup(&U::giftScreen, &GiftScreen::OnCollectClick)},
      {"GiftScreen.CloseScreen", OnPopup<GiftScreen>(&U::giftScreen, [](GiftScreen& s, const Json&) {
         // The screen is up before the gift is opened, so showing alone does not allow closing;
         // OnCollectClick has no such condition.
         if (!s.Opened()) throw CommandError("GiftScreen.CloseScreen: the gift is not open yet");
         s.CloseScreen();
       })},
      {"DeliveryPopup.Receive", OnDeliveryButton(&DeliveryPopup::Receive, &DeliveryPopup::receiveButton)},
      {"DeliveryPopup.Ok", OnDeliveryButton(&DeliveryPopup::Ok, &DeliveryPopup::okButton)},
      {"DeliveryPopup.OnArrowLeftClick", OnDeliveryButton(&DeliveryPopup::OnArrowLeftClick, &DeliveryPopup::arrowLeft)},
      {"DeliveryPopup.OnArrowRightClick", OnDeliveryButton(&DeliveryPopup::OnArrowRightClick, &DeliveryPopup::arrowRight)},
      {"StarterPackPopup.Decline", OnPopup(&U::starterPack, &StarterPackPopup::Decline)},
      {"StarterPackPopup.Purchase", OnPopup<StarterPackPopup>(&U::starterPack, [](StarterPackPopup& p, const Json&) {
         // Followed by a settle, as in ShopPopup.Purchase, so the store's side is settled before
         // the command answers.
         p.Purchase();
         if (Game::HasCurrent()) SettledStore(Game::Current());
       })},
      {"WinnerPackPopup.Purchase", OnPopup<WinnerPackPopup>(&U::winnerPack, [](WinnerPackPopup& p, const Json&) {
         p.Purchase();
         if (Game::HasCurrent()) SettledStore(Game::Current());
       })},
      {"WinnerPackPopup.Decline", OnPopup(&U::winnerPack, &WinnerPackPopup::Decline)},
      {"DeclineStarterPackConfirmPopup.Yes", OnPopup(&U::declineStarterPackConfirmPopup, &DeclineStarterPackConfirmPopup::Yes)},
      {"DeclineStarterPackConfirmPopup.No", OnPopup(&U::declineStarterPackConfirmPopup, &DeclineStarterPackConfirmPopup::No)},
      {"DeclineWinnerPackConfirmPopup.Yes", OnPopup(&U::declineWinnerPackConfirmPopup, &DeclineWinnerPackConfirmPopup::Yes)},
      {"DeclineWinnerPackConfirmPopup.No", OnPopup(&U::declineWinnerPackConfirmPopup, &DeclineWinnerPackConfirmPopup::No)},
      {"ShopPopup.OnCloseClick", OnPopup(&U::shopPopup, &ShopPopup::OnCloseClick)},
      {"UpgradesPopup.OnCloseClick", OnPopup(&U::upgradesPopup, &UpgradesPopup::OnCloseClick)},
      {"UpgradesPopup.OnTabActive", OnPopup<UpgradesPopup>(&U::upgradesPopup, [](UpgradesPopup& p, const Json& c) {
         // The tab is chosen by the upgrade argument. The UpgradesView targets act on the page on
         // show, so a script selects the tab before pressing a button of another station's page.
         p.Tab(UpgradeArg(c))->toggle->SetIsOn(true);  // as a tap on the tab sets it
       })},
      {"UpgradesView.BuyUpgrade", OnUpgradesView(&UpgradesView::BuyUpgrade, &UpgradesView::upgradeButton)},
      {"UpgradesView.SpeedUp", OnUpgradesView(&UpgradesView::SpeedUp, &UpgradesView::speedUpHCButton)},
      {"UpgradesView.SpeedX2", OnUpgradesView(&UpgradesView::SpeedX2, &UpgradesView::speedUpAdButton)},
      {"SettingsPopup.OnCloseClick", OnPopup(&U::settingsPopup, &SettingsPopup::OnCloseClick)},
      {"SettingsPopup.OnSoundsChanged", OnSwitch(&U::settingsPopup, &SettingsPopup::soundToggle)},
      {"SettingsPopup.OnMusicChanged", OnSwitch(&U::settingsPopup, &SettingsPopup::musicToggle)},
      {"PausePopup.OnSoundsChanged", OnSwitch(&U::pausePopup, &PausePopup::soundToggle)},
      {"PausePopup.OnMusicChanged", OnSwitch(&U::pausePopup, &PausePopup::musicToggle)},
      {"CheatsPopup.Show", {[](U& ui, Game&) -> const char* { return ui.cheatsPopup ? nullptr : "no debug panel in this game"; },
                            [](U& ui, Game&, const Json&) { ui.cheatsPopup->Show(); }}},
      {"UIManager.Pause", {[](U&, Game&) -> const char* { return nullptr; }, [](U& ui, Game&, const Json&) { ui.Pause(); }}},
      {"UIManager.Back", {[](U&, Game&) -> const char* { return nullptr; }, [](U& ui, Game&, const Json&) { ui.Back(); }}},
  };
  return operations;
}

// Per station kind, what the upgrades screen and the delivery see.
Json UpgradesSnapshot() {
  // Indexed by the numeric value of the upgrade state, so the order here has to follow the enum's.
  // A state added to the enum needs its name added at the same position, here and in
  // UpgradesScreenSnapshot.
  static constexpr const char* STATES[] = {"locked", "available", "delivery", "max"};
  PlayerData& player = PlayerData::Instance();
  // May be null when nothing is recommended; every kind then reports recommended as false.
  // Otherwise the kinds are compared, not the configs' addresses.
  const UpgradeConfig* recommended = player.RecommendedUpgrade();
  const GameData& config = GameDataManager::Instance().gameData;
  Json out = Json::object();
  for (const PlayerData::Upgrade& u : player.Upgrades()) {
    const UpgradeType type = u.UpgradeType();
    // remainingSeconds is null unless a delivery is in progress, which keeps "no delivery" apart
    // from a delivery with 0 seconds left.
    out[ToString(type)] = Json{
        {"level", u.Level()},
        {"state", STATES[static_cast<int>(player.StateOf(type))]},
        {"inProgress", u.InProgress()},
        {"ready", u.Ready()},
        {"available", player.UpgradeAvailable(config.GetUpgradeConfigsByType(type), u)},
        {"recommended", recommended && recommended->UpgradeType() == type},
        {"remainingSeconds", u.InProgress() ? Json(u.RemainingSeconds()) : Json(nullptr)}};
  }
  return out;
}

// The calendar as the player sees it: one entry per tile, and which buttons are up.
Json DailyRewardSnapshot(const DailyRewardPopup& popup) {
  // Indexed by the popup's layout value, so the names must stay in the enum's order.
  static constexpr const char* LAYOUTS[] = {"fresh", "missed", "normal"};
  Json tiles = Json::array();
  for (const auto& day : popup.Days())
    tiles.push_back({{"colour", DayView::ColourName(day->Colour())},
                     {"collected", day->Collected()},
                     {"nextDay", day->NextDay()},
                     {"text", day->descriptionText->text}});
  Json buttons = Json::array();
  // A listed name is also the end of its target: "Collect" here is pressed as
  // DailyRewardPopup.Collect. Buttons that are missing or switched off are left out, so the list
  // shows which of these targets can be pressed.
  for (const auto& [name, button] : {std::pair{"Collect", popup.collectButton.Get()},
                                     std::pair{"LoseStreak", popup.loseStreakButton.Get()},
                                     std::pair{"SaveStreak", popup.saveStreakButton.Get()}})
    if (button && button->GetNode().ActiveSelf()) buttons.push_back(name);
  return Json{{"layout", LAYOUTS[static_cast<int>(popup.CurrentLayout())]}, {"tiles", tiles}, {"buttons", buttons}};
}

// The gift on the screen, whether it is open, and what came out of it.
Json GiftSnapshot(const GiftScreen& screen) {
  Json contents = Json::array();
  // Empty entries among the views are skipped, so a position in contents need not match a position
  // in Views().
  for (const auto& view : screen.Views())
    if (view) contents.push_back({{"picture", view->icon->picture}, {"count", view->countText->text}});
  return Json{{"name", screen.currentGift.giftName}, {"cells", screen.ActiveCells()}, {"opened", screen.Opened()},
              {"contents", contents}};
}

// Asks the whole hierarchy, so a text inside a hidden group also reads as null. An empty string
// therefore means a text that is up but blank.
Json ShownText(const Text* text) { return text && text->GetNode().ActiveInHierarchy() ? Json(text->PlainText()) : Json(nullptr); }

// What the upgrades screen shows, page by page, while it is up: null texts are hidden.
Json UpgradesScreenSnapshot(UIManager& ui) {
  // Null when the popup is missing or inactive, which makes UiSnapshot leave the section out.
  // Unlike Showing, this does not ask for the top of the stack, so the section stays while another
  // popup covers the screen.
  UpgradesPopup* popup = ui.upgradesPopup.Get();
  if (!popup || !popup->GetNode().ActiveInHierarchy()) return nullptr;
  static constexpr const char* STATES[] = {"locked", "available", "delivery", "max"};
  Json pages = Json::object();
  UpgradesView* active = popup->ActiveView();
  for (const Ref<UpgradesView>& view : popup->upgradesViews) {
    // A hidden page is filled when it shows; its pieces read as hidden until then.
    const bool shown = view.Get() == active;
    // The tab is read for every page, shown or not; only the page's own fields further down depend
    // on it being the active one.
    UpgradesTab* tab = popup->Tab(view->UpgradeType());
    int dots = 0, checks = 0;
    // Counts the dots that are switched on and, among those, the ones with a tick. With five dots
    // of which three are on and two of these ticked, dots is 3 and checks is 2. A tick on a hidden
    // dot is not counted. The two lists run in parallel, so dot i and tick i belong together.
    for (size_t i = 0; i < tab->levels.size(); ++i) {
      if (!tab->levels[i]->ActiveSelf()) continue;
      ++dots;
      if (tab->levelsCheckmarks[i]->GetNode().ActiveSelf()) ++checks;
    }
    // The state is read from the view itself, and its name comes from the same kind of index table
    // as in UpgradesSnapshot.
    Json page{{"state", STATES[static_cast<int>(view->State())]},
              {"tab", Json{{"selected", tab->toggle->IsOn()},
                           {"x", tab->GetNode().LocalPosition().x},
                           {"dots", dots},
                           {"checks", checks},
                           {"blinking", tab->blinkingDot},
                           {"locked", tab->lockBackground->ActiveSelf()},
                           {"track", tab->trackIcon->ActiveSelf()},
                           {"max", tab->maxIcon->ActiveSelf()},
                           {"recommend", tab->recommend->ActiveSelf()}}}};
    // On a hidden page these keys are absent altogether. On the shown page a null means that the
    // piece itself is hidden.
    if (shown) {
      page["lockText"] = ShownText(view->lockText.Get());
      page["deliveryTime"] = ShownText(view->deliveryTime.Get());
      // A price counts as shown only when both its price object and its text are up, so a leftover
      // text under a hidden price does not appear.
      page["softPrice"] = view->scPriceObject->ActiveInHierarchy() ? ShownText(view->scPrice.Get()) : Json(nullptr);
      page["hardPrice"] = view->hcPriceObject->ActiveInHierarchy() ? ShownText(view->hcPrice.Get()) : Json(nullptr);
      page["free"] = view->freeObject->ActiveInHierarchy();
      page["progressTime"] = ShownText(view->deliveryProgressTime.Get());
      // The bar's fill amount, or null while the progress view is hidden, so 0 stands for a bar
      // that is up and still empty.
      page["progress"] = view->deliveryInProgressView->ActiveInHierarchy() ? Json(view->deliveryProgressBar->fillAmount) : Json(nullptr);
      page["speedUpPrice"] = ShownText(view->speedUpHCPriceText.Get());
      page["adText"] = ShownText(view->speedUpAdText.Get());
    }
    pages[ToString(view->UpgradeType())] = page;
  }
  // The page name is null when no tab's page is active; the pages object is still filled with the
  // tabs.
  return Json{{"page", active ? Json(ToString(active->UpgradeType())) : Json(nullptr)}, {"pages", pages}};
}

// Present for as long as the popup is active, even with another popup above it, and null
// otherwise.
Json DeliverySnapshot(UIManager& ui) {
  DeliveryPopup* popup = ui.deliveryPopup.Get();
  if (!popup || !popup->GetNode().ActiveInHierarchy()) return nullptr;
  Json kinds = Json::array();
  // An empty entry stays in the list as null, so positions match those in readyUpgrades.
  for (const UpgradeData* u : popup->readyUpgrades) kinds.push_back(u ? Json(ToString(u->UpgradeType())) : Json(nullptr));
  // A slot counts as landed once it has a child node. With four slots of which two have a child,
  // slots is 4 and landed is 2; unset slots count in slots but not in landed.
  int landed = 0;
  for (const Ref<Node>& slot : popup->placeholders)
    if (slot && slot->ChildCount() > 0) ++landed;
  return Json{{"deliveries", kinds},        {"slots", popup->placeholders.size()}, {"landed", landed},
              {"receive", popup->ReceiveShown()}, {"ok", popup->OkShown()},         {"arrows", popup->ArrowsShown()},
              {"scroll", popup->ScrollPosition()}, {"firstVisible", popup->FirstVisibleSlot()},
              {"box", popup->boxAnimator->CurrentState()}};
}

// The store's sheet while it waits for the player, else null.
Json StoreSheetSnapshot() {
  // No current game, a different store and a store with no sheet open all end in the same null.
  SandboxStore* store = Game::HasCurrent() ? SettledStore(Game::Current()) : nullptr;
  auto sheet = store ? store->CurrentSheet() : std::nullopt;
  if (!sheet) return nullptr;
  return Json{{"product", sheet->productId}, {"title", sheet->title}, {"price", sheet->price}};
}

// Unlike the sheet, this always gives an object: without a sandbox store the ledger is an empty
// array, and without an IAPManager initialized is false.
Json StoreSnapshot() {
  SandboxStore* store = Game::HasCurrent() ? SettledStore(Game::Current()) : nullptr;
  Json ledger = Json::array();
  if (store)
    for (const auto& entry : store->Ledger())
      ledger.push_back(Json{{"transaction", entry.transactionId}, {"product", entry.productId}, {"state", entry.state}});
  IAPManager* front = Game::HasCurrent() ? Game::Current().FindSceneSingleton<IAPManager>() : nullptr;
  return Json{{"initialized", front && front->Initialized()}, {"ledger", ledger}};
}

}  // namespace

// An unknown name or a reason from the test throws before the action starts. Test and action
// follow each other directly, which the actions depend on when they dereference what the test has
// checked. They may still throw for their own arguments.
void ScreenCommands::Press(HeadlessGame& session, const std::string& target, const Json& command) {
  const auto& operations = Operations();
  auto it = operations.find(target);
  if (it == operations.end()) throw CommandError("unknown target \"" + target + "\"");
  UIManager& ui = UIManager::Instance();
  // A null reason means the button can be pressed; any text is put behind the target's name in the
  // error.
  if (const char* reason = it->second.blocked(ui, session.GetGame())) throw CommandError(target + ": " + reason);
  it->second.run(ui, session.GetGame(), command);
}

// Builds the answer in two parts: fields that are present in every answer, then sections added
// only when they have something to say. A reader must treat a missing section as "not on screen".
Json ScreenCommands::UiSnapshot(HeadlessGame& session) {
  UIManager& ui = UIManager::Instance();
  Json stack = Json::array();
  // A stack entry can outlive its popup. It is kept under a placeholder name so that the depth and
  // the order of the others stay right.
  for (const auto& entry : ui.popUpStack) stack.push_back(entry ? entry->GetNode().Name() : std::string("(destroyed)"));
  PopUp* top = ui.Top();
  Json snapshot{{"top", top ? Json(top->GetNode().Name()) : Json(nullptr)},
              {"stack", stack},
              {"mainScreen", ui.mainScreen && ui.mainScreen->GetNode().ActiveInHierarchy()},
              {"hud", ui.HUDShown()},
              {"music", ui.MusicStateName()},
              {"upgrades", UpgradesSnapshot()}};
  // These two sections need their popup on top, and go away as soon as another one covers it. The
  // upgrades screen and the delivery below need only be active.
  if (top && top == ui.dailyRewardPopup.Get()) snapshot["dailyReward"] = DailyRewardSnapshot(*ui.dailyRewardPopup);
  if (top && top == ui.giftScreen.Get()) snapshot["gift"] = GiftSnapshot(*ui.giftScreen);
  // Only games that teach report the lessons, so the other lines read as they always have.
  if (Json lessons = LessonCommands::Snapshot(session); !lessons.is_null()) snapshot["tutorial"] = std::move(lessons);
  // Only while they are up.
  if (Json screen = UpgradesScreenSnapshot(ui); !screen.is_null()) snapshot["upgradesScreen"] = screen;
  if (Json delivery = DeliverySnapshot(ui); !delivery.is_null()) snapshot["delivery"] = delivery;
  // Only while it is up, so every other answer reads as before.
  if (Json sheet = StoreSheetSnapshot(); !sheet.is_null()) snapshot["storeSheet"] = sheet;
  // Without a current game, a sandbox player or a running advert the section is left out.
  SandboxAdverts* adverts = Game::HasCurrent() ? SettledAdverts(Game::Current()) : nullptr;
  if (auto playing = adverts ? adverts->Current() : std::nullopt)
    snapshot["advert"] = Json{{"secondsLeft", playing->secondsLeft}, {"earned", playing->earned}};
  return snapshot;
}

// Prepares the session's advert service and then boots the game in it.
void ScreenCommands::Boot(HeadlessGame& session, bool sandboxAdverts) {
  // Scripts reach the doubled reward and the lives advert through an advert that completes,
  // or, asked for, through the window's advert player.
  Game& game = session.GetGame();
  // A service that is already registered is kept, and sandboxAdverts then has no effect. The
  // service goes in ahead of BootGame, so code that looks for it during the boot finds it.
  if (!game.FindSingleton<RewardedAds>()) {
    if (sandboxAdverts)
      session.InstallSandboxAdverts(SandboxAdvertsOptions{});
    else
      game.Emplace<RewardedAds>(std::make_unique<FakeRewardedAds>());
  }
  BootGame(game);
}

// The session is asked for inside the handlers, not here, so a session created or replaced after
// registration is the one used. It must be there by the time such a command runs, because the
// handlers dereference the result directly.
void ScreenCommands::Register(const Registrar& add, std::function<HeadlessGame*()> session,
                              std::function<void(const Json&)> emit) {
  // Only the exact text "sandbox" selects the advert player; anything else, or no argument, gives
  // the advert that completes by itself.
  add("boot", [session](const Json& c) { Boot(*session(), StringArg(c, "adverts", "") == "sandbox"); });
  add("press", [session](const Json& c) {
    const std::string target = StringArg(c, "target", "");
    if (target.empty()) throw CommandError("\"target\" is required, e.g. \"MainScreen.Play\"");
    Press(*session(), target, c);
  });
  add("ui", [session, emit](const Json&) { emit(Json{{"ui", UiSnapshot(*session())}}); });
  add("notifications", [session, emit](const Json&) {
    // The list of scheduled notifications is a member of the fake service, so a game with any
    // other service gets the same error as one with none.
    auto* service = dynamic_cast<FakeLocalNotifications*>(session()->GetGame().FindSingleton<LocalNotifications>());
    if (!service) throw CommandError("no notification service in this game");
    Json list = Json::array();
    for (const auto& n : service->scheduled)
      list.push_back({{"channel", n.channel}, {"title", n.title}, {"text", n.text}, {"fireTime", n.fireTime.Iso()}});
    emit(Json{{"notifications", list}});
  });
  add("tapScreen", [session](const Json&) { LessonCommands::TapScreen(*session()); });
  // Takes no session: the store is read from the current game, and without one the answer is an
  // empty ledger.
  add("store", [emit](const Json&) { emit(Json{{"store", StoreSnapshot()}}); });
}

}  // namespace pawlish
