/*
 * Offers to continue a lost level for gems, and delays the outcome of either choice until the
 * popup has closed. Show fixes the price and fills in the extra clients and seconds; the buttons
 * then queue one action in onCloseAction and ask the UI manager to close. OnClose runs that
 * action, which pays and continues or exits the level, and then removes the HUD highlight that
 * Show switched on. A non-empty onCloseAction also marks that a choice has been made, so further
 * taps are ignored.
 */
#include "game/ui/SecondChancePopup.h"

#include "engine/core/Locale.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "game/ui/GameHUD.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/TextPattern.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void SecondChancePopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Second chance", [this] { ExitSecondChance(); }, {1100, 660});
  // Below the level's HUD, which stays on top of the dimmer while the offer is up.
  frame.SetLocalPosition({0, -125});
  panel = &frame;
  ui::Label(frame, "Question", "Keep playing?", 52, {800, 80}, {0, 185}, ui::CENTER, ui::INK, false);
  Node& clients = ui::Rect(frame, "Clients", {700, 110}, {0, 80});
  ui::Picture(clients, "Icon", ui::Icon("star"), {100, 100}, {-250, 0});
  visitorsCountView = &ui::Label(clients, "Text", "", 56, {520, 100}, {60, 0});
  Node& seconds = ui::Rect(frame, "Seconds", {700, 110}, {0, -40});
  ui::Picture(seconds, "Icon", ui::Icon("clock"), {100, 100}, {-250, 0});
  secondsCountView = &ui::Label(seconds, "Text", "", 56, {520, 100}, {60, 0});
  secondChanceButton = &ui::MakeButton(frame, "Use", ui::UiArt("button_green"), "", {360, 125}, {0, -210}, [this] { SecondChance(); });
  secondChanceCostText = &ui::Label(secondChanceButton->GetNode(), "Cost", "", 54, {320, 100}, {0, 6});
}

void SecondChancePopup::Show() {
  // Kept in a field so that the price shown, the affordability check and the later charge all use
  // the same number, even if the game data's answer changes while the offer is up.
  gemsCost = GameDataManager::Instance().gameData.GetContinueGemCost();
  secondChanceCostText->text = "<sprite=0> " + std::to_string(gemsCost);
  const LevelData& level = GameManager::SelectCurrentLevel();
  // A level without its own list of extra visitors falls back to the default number; one that
  // lists 4 shows "+4 clients".
  const size_t clients = level.secondChanceVisitors.empty() ? LevelManager::DEFAULT_ADDITIONAL_VISITORS : level.secondChanceVisitors.size();
  visitorsCountView->text = ReplaceCount(visitorsCountPattern, static_cast<int>(clients));
  secondsCountView->text = ReplacePattern(secondsCountPattern, Locale::Current().FormatGeneral(level.secondChanceTime));
  AnimatedPopup::Show();
  HighlightLevelHUD(true);
}

// Relies on gemsCost from Show; before the first Show it is 0, which tells nothing about the real
// price.
bool SecondChancePopup::SecondChanceCanBeBought() const { return PlayerData::Instance().HardCurrency() >= gemsCost; }

void SecondChancePopup::SecondChance() {
  if (!onCloseAction.empty()) return;  // already leaving: a second tap must not pay twice
  if (!SecondChanceCanBeBought()) {
    // Nothing is queued and the popup is not closed here, so the player can press the button again
    // after getting more gems.
    onOpenShop();
    return;
  }
  // Queued before ClosePopUp, because OnClose may run inside that call and would otherwise find
  // nothing to do.
  onCloseAction.push_back([this] {
    PlayerData& player = PlayerData::Instance();
    // Payment goes first, so subscribers of onUseSecondChance already see the reduced balance. The
    // cost is widened to 64 bits before it is applied as a negative amount.
    player.AddHardCurrency(-static_cast<int64_t>(gemsCost));
    onUseSecondChance();
    HighlightLevelHUD(false);
  });
  UIManager::Instance().ClosePopUp();
}

void SecondChancePopup::ExitSecondChance() {
  // Shares the guard with SecondChance: whichever button is pressed first wins, and the level
  // cannot be both continued and exited.
  if (!onCloseAction.empty()) return;
  onCloseAction.push_back([this] {
    onExit();
    HighlightLevelHUD(false);
  });
  UIManager::Instance().ClosePopUp();
}

void SecondChancePopup::OnClose() {
  BaseOnClose();
  // The actions are moved to a local list and the field is emptied before any of them runs. An
  // action that shows this popup again therefore finds it ready for a new choice, and another
  // OnClose cannot repeat the payment.
  auto actions = std::move(onCloseAction);
  onCloseAction.clear();
  for (auto& action : actions) action();
}

void SecondChancePopup::HighlightLevelHUD(bool highlight) {
  if (GameHUD* hud = UIManager::Instance().gameplayHUD.Get()) hud->HighlightLevelHUD(highlight);
}

}  // namespace pawlish
