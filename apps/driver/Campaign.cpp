/*
 * Plays many levels in a row through the game's own screens, shopping and resting between them as
 * a returning player would. Run is a loop that looks at what is showing, answers it with at most
 * one step and lets some frames pass, so a press that fails is simply tried again at the next
 * look. PlayLevel hands a running level to an Autoplayer and parks the outcome in pending_;
 * ReportAttempt emits it once a later screen is reached. Breaks move the wall clock forward
 * instead of playing frames, and progress goes out as JSON through emit_.
 */
#include "apps/driver/Campaign.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "apps/driver/CommandArgs.h"
#include "apps/driver/ScreenCommands.h"
#include "game/app/HeadlessGame.h"
#include "game/app/LoadingScreen.h"
#include "game/app/MainScene.h"
#include "game/core/EnumTable.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/BoosterView.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/UpgradesView.h"

namespace pawlish {
namespace {

// Frames the bot lets pass before it looks at the screens again.
constexpr long LOOK_FRAMES = 15;
// Frames without a level start or an attempt after which the screens count as stuck.
constexpr long STUCK_FRAMES = 60L * 60 * 20;

// Rounds to the nearest multiple of step: 1.237 with step 0.01 gives 1.24.
double Rounded(double value, double step) { return std::round(value / step) * step; }

// The button a player presses on a popup that asks nothing more of them: offers are taken when
// free and declined when they cost, extra info closed.
const char* SimpleAnswer(const std::string& popup) {
  static const std::map<std::string, const char*, std::less<>> answers = {
      {"WinPopup", "WinPopup.OnClose"},
      {"SecondChancePopup", "SecondChancePopup.ExitSecondChance"},  // it costs gems
      {"DailyRewardPopup", "DailyRewardPopup.Collect"},
      {"StarterPackPopup", "StarterPackPopup.Decline"},
      {"DeclineStarterPackConfirmPopup", "DeclineStarterPackConfirmPopup.Yes"},
      {"WinnerPackPopup", "WinnerPackPopup.Decline"},
      {"DeclineWinnerPackConfirmPopup", "DeclineWinnerPackConfirmPopup.Yes"},
      {"GoalsPopup", "GoalsPopup.Hide"},
      {"ShopPopup", "ShopPopup.OnCloseClick"},
      {"PurchaseBoosterPopup", "PurchaseBoosterPopup.OnCloseClick"},
      {"PurchasePowerUpPopup", "PurchasePowerUpPopup.OnCloseClick"},
      {"BoostersInfoPopup", "BoostersInfoPopup.OnCloseClick"},
      {"LocationsPopup", "LocationsPopup.OnCloseClick"},
  };
  // A null answer means the popup is not in the table, and Run then goes on to the screens that
  // need a decision.
  auto it = answers.find(popup);
  return it == answers.end() ? nullptr : it->second;
}

}  // namespace

Campaign::Campaign(HeadlessGame& game, AutoplayPolicy policy, std::function<void(const Json&)> emit)
    : game_(game), policy_(policy), emit_(std::move(emit)) {}

// Only a CommandError counts as "not now" and gives false; other exceptions pass through to the
// caller.
bool Campaign::TryPress(const char* target, const Json& args) {
  try {
    ScreenCommands::Press(game_, target, args);
    return true;
  } catch (const CommandError&) {
    return false;  // not pressable yet (a popup still opening, a payout still running)
  }
}

// Counts the frames it plays in frames_, the time base for noticing stuck screens.
void Campaign::Frames(long n) {
  for (long i = 0; i < n; ++i) game_.Frame();
  frames_ += n;
}

// Names the first thing the level's visitors ask for that the salon cannot offer yet, or returns
// an empty string. A station counts as missing while the level index is below the levelAvailable
// of its first config entry, so with levelAvailable 5, index 4 lacks it and index 5 has it. The
// upgrade lists must not be empty, as front() is read unchecked.
std::string Campaign::MissingStation(int index) {
  const GameData& data = GameDataManager::Instance().gameData;
  const LevelData& level = GameManager::SelectLevel(index);
  for (const VisitorEntity& v : level.visitors) {
    for (ServiceType s : *v.services) {
      if (s == ServiceType::BATH && index < data.bathUpgradesConfig.front().levelAvailable) return "Bath";
      if (s == ServiceType::GROOMING1 && index < data.groomingTableUpgradesConfig.front().levelAvailable) return "GroomingTable";
      // The second grooming service depends on how many tables the current upgrade gives, not on
      // the level index.
      if (s == ServiceType::GROOMING2 && data.CurrentGroomingTable().numberOf < 2) return "second GroomingTable";
    }
    for (ItemType i : *v.items) {
      if (i == ItemType::FOOD && (index < data.foodDispenserUpgradesConfig.front().levelAvailable ||
                                  index < data.petFoodUpgradesConfig.front().levelAvailable))
        return "FoodDispenser";
      if (i != ItemType::FOOD && index < data.toysUpgradesConfig.front().levelAvailable) return "Toys";
    }
  }
  return "";
}

Json Campaign::UpgradeLevels() const {
  Json out = Json::object();
  for (const PlayerData::Upgrade& u : PlayerData::Instance().Upgrades()) out[ToString(u.UpgradeType())] = u.Level();
  return out;
}

// Only the recommended upgrade is considered. Null means there is nothing to buy now: no
// recommendation, one already in progress, or one the player's state does not make available. Run
// and ShopUpgrades both ask here, so the popup is opened for the same reason it is kept open.
const UpgradeConfig* Campaign::UpgradeToBuy() {
  PlayerData& player = PlayerData::Instance();
  const UpgradeConfig* next = player.RecommendedUpgrade();
  if (!next) return nullptr;
  const PlayerData::Upgrade* upgrade = player.GetUpgrade(next->UpgradeType());
  const auto ladder = GameDataManager::Instance().gameData.GetUpgradeConfigsByType(next->UpgradeType());
  if (!upgrade || upgrade->InProgress() || !player.UpgradeAvailable(ladder, *upgrade)) return nullptr;
  return next;
}

// Makes one step towards buying: first the right tab, then the purchase at a later look. True
// means an upgrade is still wanted, even if the press failed, so the caller leaves the popup open;
// false lets it close.
bool Campaign::ShopUpgrades() {
  const UpgradeConfig* next = UpgradeToBuy();
  if (!next) return false;
  const Json kind{{"upgrade", ToString(next->UpgradeType())}};
  const UpgradesView* page = UIManager::Instance().upgradesPopup->ActiveView();
  if (!page || page->UpgradeType() != next->UpgradeType()) {
    TryPress("UpgradesPopup.OnTabActive", kind);
    return true;
  }
  PlayerData& player = PlayerData::Instance();
  const int coins = player.SoftCurrency();
  const int gems = player.HardCurrency();
  TryPress("UpgradesView.BuyUpgrade", kind);  // the page may still be on its way in
  // Spending is measured as the change in the balance, so a failed press adds nothing: 500 coins
  // before and 380 after add 120.
  coinsOnUpgrades_ += coins - player.SoftCurrency();
  gemsOnUpgrades_ += gems - player.HardCurrency();
  // Brings the gem balance up to date so that Run does not count this purchase a second time in
  // gemsSpent_.
  lastGems_ = player.HardCurrency();
  return true;
}

bool Campaign::SittingOver() const {
  return game_.Clock().Now().SecondsSince(sittingStart_) >= SITTING_MINUTES * 60.0;
}

// Ends the sitting and moves the wall clock to the next one. With three sittings a day, the first
// two calls add BREAK_HOURS each; the third goes on to FIRST_SITTING_HOUR of the next date,
// restarts the count and adds a day.
void Campaign::TakeBreak(const char* why) {
  const DateTime now = game_.Clock().Now();
  DateTime back;
  if (++sittingOfDay_ < SITTINGS_PER_DAY) {
    back = now.AddHours(BREAK_HOURS);
  } else {
    back = now.Date().AddDays(1).AddHours(FIRST_SITTING_HOUR);
    sittingOfDay_ = 0;
    ++days_;
  }
  const double seconds = back.SecondsSince(now);
  game_.AdvanceWallClock(seconds);
  wallClockMoved_ += seconds;
  totalWallClockMoved_ += seconds;
  // Read after the clock has moved; otherwise the break itself would count as part of the new
  // sitting.
  sittingStart_ = game_.Clock().Now();
  emit_(Json{{"break", {{"why", why}, {"hours", Rounded(seconds / 3600.0, 0.01)}, {"day", days_}}}});
}

void Campaign::PlayLevel() {
  const LevelManager& level = game_.Scene().Level();
  // A limit beyond the level clock, leaving room for a second chance and a minute's margin: 120 s
  // with a 30 s second chance gives 210 s.
  const double limit = level.maxTime + level.levelData.secondChanceTime + 60.0;
  // Taken before playing, so the attempt stays tied to this level even if the player's index has
  // moved on when it is reported.
  const int index = PlayerData::Instance().CurrentLevelIndex();
  Autoplayer bot(game_, policy_);
  Attempt attempt;
  attempt.index = index;
  attempt.play = bot.Play(limit);
  // The bot runs game frames itself, past Frames(), so they are added here. Rounding undoes the
  // millisecond rounding of the result: 1.667 s gives 100.02, hence 100 frames.
  frames_ += static_cast<long>(std::lround(attempt.play.seconds * 60.0));
  playedSeconds_ += attempt.play.seconds;
  pending_ = attempt;
}

void Campaign::ReportAttempt() {
  // Several screens call this, and clearing pending_ makes sure an attempt is reported and counted
  // once.
  if (!pending_) return;
  const Attempt a = *pending_;
  pending_.reset();
  PlayerData& player = PlayerData::Instance();
  const int tries = ++attempts_[a.index];
  ++attemptsTotal_;
  const LevelData& level = GameManager::SelectLevel(a.index);
  Json next = nullptr;
  if (const UpgradeConfig* recommended = player.RecommendedUpgrade())
    next = Json{{"upgrade", ToString(recommended->UpgradeType())},
                {"coins", recommended->softCurrency},
                {"gems", recommended->hardCurrency},
                {"levelAvailable", recommended->levelAvailable}};
  // coinsEarned adds back what upgrades cost since the level was started: 100 coins before, 150
  // now and 30 spent on upgrades make 80 earned. Balances are read now, not when the level ended.
  emit_(Json{{"attempt",
              {{"index", a.index},
               {"try", tries},
               {"result", a.play.result},
               {"timeLeft", Rounded(a.play.timeLeft, 0.01)},
               {"timeLimit", level.timeLimit},
               {"served", a.play.served},
               {"lost", a.play.lost},
               {"coinsEarned", player.SoftCurrency() + coinsOnUpgrades_ - coinsBefore_},
               {"levelCoins", a.play.coins},
               {"likes", a.play.likes},
               {"smiles", a.play.smiles},
               {"coins", player.SoftCurrency()},
               {"gems", player.HardCurrency()},
               {"gemsSpent", gemsSpent_},
               {"upgrades", UpgradeLevels()},
               {"missing", MissingStation(a.index)},
               {"nextUpgrade", next},
               {"wallClockMoved", Rounded(wallClockMoved_, 1.0)}}}});
  // The next attempt reports only the time skipped after this one; totalWallClockMoved_ keeps the
  // whole sum.
  wallClockMoved_ = 0.0;
}

void Campaign::StartFromLevelPopup() {
  UIManager& ui = UIManager::Instance();
  InitLevelPopup& popup = *ui.initLevelPopup;
  // Every booster the player owns goes into the level.
  for (BoosterType type : {BoosterType::CHARGE_UP, BoosterType::SPEED_UP_SERVICES, BoosterType::DOUBLE_UP_EARNINGS}) {
    BoosterView* view = popup.GetBoosterView(type);
    // A booster already activated is left alone, so coming back here after a failed start does not
    // press its switch again.
    if (view && !view->Locked() && !view->Activated() && view->BoosterCount() > 0)
      TryPress("InitLevelPopup.BoosterSwitch", Json{{"booster", ToString(type)}});
  }
  // The baseline for coinsEarned, taken before the level starts; the upgrade spending is reset
  // with it because the two are used together.
  coinsBefore_ = PlayerData::Instance().SoftCurrency();
  coinsOnUpgrades_ = 0;
  TryPress("InitLevelPopup.StartLevel");
}

Json Campaign::Run(int levels) {
  PlayerData& player = PlayerData::Instance();
  UIManager& ui = UIManager::Instance();
  emit_(Json{{"campaign",
              {{"policy", policy_ == AutoplayPolicy::Casual ? "casual" : "skilled"},
               {"levels", levels},
               {"sittingMinutes", SITTING_MINUTES},
               {"sittingsPerDay", SITTINGS_PER_DAY},
               {"breakHours", BREAK_HOURS},
               {"playHoursPerDay", SITTING_MINUTES * SITTINGS_PER_DAY / 60.0}}}});
  sittingStart_ = game_.Clock().Now();
  const DateTime started = sittingStart_;
  long lastProgress = 0;
  std::string stop = "done";
  int lastIndex = player.CurrentLevelIndex();
  lastGems_ = player.HardCurrency();
  // A pending attempt keeps the loop going after the last level, so that its closing screens are
  // still played through before the report.
  while (player.CurrentLevelIndex() < levels || pending_) {
    // Counts the net drop since the last look; a rise only moves the baseline. Upgrade purchases
    // have already been taken out by ShopUpgrades.
    if (player.HardCurrency() < lastGems_) gemsSpent_ += lastGems_ - player.HardCurrency();
    lastGems_ = player.HardCurrency();
    // Reaching another level index counts as progress and restarts the stuck timer, as does each
    // played attempt below.
    if (player.CurrentLevelIndex() != lastIndex) lastIndex = player.CurrentLevelIndex(), lastProgress = frames_;
    if (frames_ - lastProgress > STUCK_FRAMES) {
      stop = std::string("stuck on ") + (ui.Top() ? ui.Top()->GetNode().Name() : std::string("no popup"));
      break;
    }
    if (LoadingScreen* loading = game_.GetGame().GetScene().Root().GetComponentInChildren<LoadingScreen>();
        loading && loading->GetNode().ActiveInHierarchy()) {
      TryPress("LoadingScreen.Play");
      Frames(LOOK_FRAMES);
      continue;
    }
    if (game_.Scene().Level().InGame()) {
      PlayLevel();
      lastProgress = frames_;
      continue;
    }
    const PopUp* top = ui.Top();
    // Popups go by their class name, as the "ui" line reports them.
    const std::string showing = top ? top->GetNode().Name() : std::string();
    bool pressed = false;
    if (const char* answer = SimpleAnswer(showing)) {
      pressed = TryPress(answer);
    } else if (showing == "DeliveryPopup") {
      // Receive opens the box; OK shows once the pictures have landed.
      pressed = TryPress("DeliveryPopup.Ok") || TryPress("DeliveryPopup.Receive");
    } else if (showing == "GiftScreen") {
      // A tap opens the box; once its contents are out, close collects them.
      pressed = TryPress("GiftScreen.CloseScreen") || TryPress("GiftScreen.OnCollectClick");
    } else if (showing == "LevelFailedPopup") {
      ReportAttempt();
      // The report above has just counted this failure, so the limit includes it. Giving up leaves
      // the loop with the popup still showing.
      if (attempts_[lastIndex] >= GIVE_UP_AFTER_ATTEMPTS) {
        stop = "gave up";
        break;
      }
      // Retry is pressed only with a life to spend or infinite lives running; otherwise the bot
      // exits.
      pressed = player.Lives() > 0 || player.InfiniteLivesActive() ? TryPress("LevelFailedPopup.Retry")
                                                                   : TryPress("LevelFailedPopup.Exit");
    } else if (showing == "OutOfLivesPopup") {
      pressed = TryPress("OutOfLivesPopup.OnCloseClick");
      // The break waits for the popup to close; otherwise every failed press would skip more
      // hours.
      if (pressed) TakeBreak("out of lives");
    } else if (showing == "UpgradesPopup") {
      // Closing is tried only once nothing is left to buy.
      pressed = ShopUpgrades() || TryPress("UpgradesPopup.OnCloseClick");
    } else if (showing == "InitLevelPopup") {
      ReportAttempt();
      if (player.CurrentLevelIndex() >= levels) break;
      StartFromLevelPopup();
      pressed = true;
    } else if (!top && ui.mainScreen && ui.mainScreen->GetNode().ActiveInHierarchy()) {
      ReportAttempt();
      if (player.CurrentLevelIndex() >= levels) break;
      // A returning player: the sitting's time is up, no lives are left, or the salon lacks
      // what the next level orders while its delivery runs.
      const bool waitForStation = !MissingStation(player.CurrentLevelIndex()).empty() &&
                                  std::any_of(player.Upgrades().begin(), player.Upgrades().end(),
                                              [](const PlayerData::Upgrade& u) { return u.InProgress(); });
      // Shopping comes before any break, so a purchase is made before the clock is moved. After a
      // break nothing has been pressed, and the next look judges the screen afresh.
      if (UpgradeToBuy()) {
        pressed = TryPress("MainScreen.OpenUpgrades");
      } else if (SittingOver()) {
        TakeBreak("sitting over");
      } else if (player.Lives() == 0 && !player.InfiniteLivesActive()) {
        TakeBreak("out of lives");
      } else if (waitForStation) {
        TakeBreak("waiting for a delivery");
      } else {
        pressed = TryPress("MainScreen.Play");
      }
    }
    // A press gets 30 frames to take effect, half a second at 60 frames per second; otherwise the
    // screen is looked at again after 15.
    Frames(pressed ? 2 * LOOK_FRAMES : LOOK_FRAMES);
  }
  // Covers a loop left with an attempt still pending, as when the screens got stuck; otherwise it
  // does nothing.
  ReportAttempt();
  const double wallHours = game_.Clock().Now().SecondsSince(started) / 3600.0;
  Json end{{"levelIndex", player.CurrentLevelIndex()},
           {"stop", stop},
           {"attempts", attemptsTotal_},
           {"days", days_},
           {"playHours", Rounded(playedSeconds_ / 3600.0, 0.01)},
           {"wallClockHours", Rounded(wallHours, 0.01)},
           {"wallClockMovedHours", Rounded(totalWallClockMoved_ / 3600.0, 0.01)},
           {"gemsOnUpgrades", gemsOnUpgrades_},
           {"gemsSpent", gemsSpent_},
           {"coins", player.SoftCurrency()},
           {"gems", player.HardCurrency()},
           {"upgrades", UpgradeLevels()}};
  emit_(Json{{"campaignEnd", end}});
  return end;
}

}  // namespace pawlish
