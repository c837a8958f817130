/*
 * Lays out the debug panel and carries out its buttons. The handlers write their change first, to
 * PlayerData, the saved preferences or the game's time, and then hand over to the UIManager or to
 * onPlay. Typed digits gather in levelText_, which the labels mirror and SelectedLevel parses when
 * a level button is pressed. Build comes before the rest, as it creates the labels and leaves the
 * panel hidden.
 */
#include "game/ui/CheatsPopup.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

// Six digits reach 999999 at most, so the parsed number fits an int.
constexpr size_t MAX_DIGITS = 6;
constexpr double DAY_SECONDS = 24 * 3600;
constexpr Color HINT{0.36f, 0.22f, 0.16f, 0.4f};  // the ink, faded: what the empty field wants

void Row(Node& panel, const char* name, const char* picture, const char* label, Vec2 size, Vec2 position,
         std::function<void()> onClick) {
  ui::MakeButton(panel, name, ui::UiArt(picture), label, size, position, std::move(onClick));
}

}  // namespace

void CheatsPopup::Build() {
  GetNode().SetDrawOrder(ScreenOrder::TESTERS_PANEL);
  Node& panel = ui::PopupFrame(GetNode(), "Debug", [this] { Close(); }, {1100, 760});
  // Rows 120 apart, the lowest clear of the frame's corner paws.
  ui::Label(panel, "LevelCaption", "Level", 44, {200, 70}, {-400, 160}, ui::CENTER, ui::INK, false);
  Image& field = ui::Picture(panel, "LevelField", ui::UiArt("panel"), {240, 96}, {-170, 160});
  field.preserveAspect = false;
  levelHint_ = &ui::Label(field.GetNode(), "Hint", "number", 36, {220, 80}, {0, 0}, ui::CENTER, HINT, false);
  levelField_ = &ui::Label(field.GetNode(), "Text", "", 48, {220, 80}, {0, 0}, ui::CENTER, ui::INK, false);
  Row(panel, "Load", "button_green", "Load", {220, 100}, {90, 160}, [this] { LoadSelectedLevel(); });
  Row(panel, "Set", "button_blue", "Set", {220, 100}, {330, 160}, [this] { SetSelectedLevel(); });

  ui::Label(panel, "SpeedCaption", "Speed", 44, {200, 70}, {-400, 40}, ui::CENTER, ui::INK, false);
  Row(panel, "Speed1", "button_blue", "x1", {180, 100}, {-170, 40}, [this] { GameplayNormalSpeed(); });
  Row(panel, "Speed2", "button_blue", "x2", {180, 100}, {30, 40}, [this] { GameplayDoubleSpeed(); });
  Row(panel, "Speed4", "button_blue", "x4", {180, 100}, {230, 40}, [this] { GameplayQuadrupleSpeed(); });
  speedLabel_ = &ui::Label(panel, "Speed", "x1", 40, {120, 70}, {400, 40}, ui::CENTER, ui::INK, false);

  Row(panel, "NextDailyReward", "button_yellow", "Daily reward now", {420, 100}, {-220, -80},
      [this] { GetNextDailyReward(); });
  Row(panel, "SkipDay", "button_yellow", "Skip a day", {420, 100}, {220, -80}, [this] { SkipDayDailyReward(); });
  Row(panel, "StarterPack", "button_green", "Starter pack", {420, 100}, {-220, -200}, [this] { ActivateStarterPack(); });
  Row(panel, "ClearSavedData", "button_red", "Clear saved data", {420, 100}, {220, -200}, [this] { ClearSavedData(); });
  // Hidden last, once the rows are in place; Type and Erase ignore input until the panel is shown.
  GetNode().SetActive(false);
}

void CheatsPopup::Show() { GetNode().SetActive(true); }

void CheatsPopup::Close() { GetNode().SetActive(false); }

void CheatsPopup::ToggleShown() { GetNode().SetActive(!GetNode().ActiveSelf()); }

// Takes the digits and drops other characters, so "1a2" adds "12". Digits past the sixth are
// dropped too, without a message.
void CheatsPopup::Type(const std::string& text) {
  if (!GetNode().ActiveSelf()) return;
  for (char c : text)
    if (c >= '0' && c <= '9' && levelText_.size() < MAX_DIGITS) levelText_ += c;
  ShowLevelText();
}

void CheatsPopup::Erase() {
  // The empty check matters: pop_back on an empty string is undefined behaviour.
  if (!GetNode().ActiveSelf() || levelText_.empty()) return;
  levelText_.pop_back();
  ShowLevelText();
}

void CheatsPopup::ShowLevelText() {
  if (levelField_) levelField_->text = levelText_;
  if (levelHint_) levelHint_->GetNode().SetActive(levelText_.empty());
}

// Succeeds only if the whole text parses as a number of zero or more; otherwise index is left as
// it was. The number is used as typed, so "12" gives index 12, not 11.
bool CheatsPopup::SelectedLevel(int& index) const {
  int value = 0;
  const char* end = levelText_.data() + levelText_.size();
  const auto [at, error] = std::from_chars(levelText_.data(), end, value);
  if (levelText_.empty() || error != std::errc() || at != end || value < 0) {
    Log::Warning("debug: \"" + levelText_ + "\" is not a level number; nothing changes");
    return false;
  }
  index = value;
  return true;
}

void CheatsPopup::LoadSelectedLevel() {
  int index = 0;
  if (!SelectedLevel(index)) return;
  PlayerData::Instance().SetCurrentLevelIndex(index);
  // The index is stored before onPlay, so whoever starts the level finds the new one. The panel
  // does not close itself here, unlike in SetSelectedLevel.
  onPlay();
}

void CheatsPopup::SetSelectedLevel() {
  int index = 0;
  if (!SelectedLevel(index)) return;
  PlayerData::Instance().SetCurrentLevelIndex(index);
  Close();
  UIManager::Instance().ToMainScreen();
}

void CheatsPopup::SetSpeed(float scale) {
  // Close does not put the scale back, so a chosen speed lasts after the panel is hidden.
  Game::Current().GetTime().SetTimeScale(scale);
  // The cast drops any fraction: 2 reads "x2", and 1.5 would read "x1". The callers pass whole
  // numbers.
  if (speedLabel_) speedLabel_->text = "x" + std::to_string(static_cast<int>(scale));
}

void CheatsPopup::GameplayQuadrupleSpeed() { SetSpeed(4.f); }
void CheatsPopup::GameplayDoubleSpeed() { SetSpeed(2.f); }
void CheatsPopup::GameplayNormalSpeed() { SetSpeed(1.f); }

void CheatsPopup::ClearSavedData() {
  Game& game = Game::Current();
  game.Prefs().DeleteAll();
  // Flushed before the restart is requested, so the wipe is not left pending when the game starts
  // again. The flag is only a request; nothing restarts inside this call.
  game.Prefs().Flush();
  game.Singleton<DebugPanelSwitch>().restartWanted = true;
  Log::Info("debug: saved data cleared; starting again");
}

void CheatsPopup::GetNextDailyReward() {
  // Moves the due time to this moment, before the popup is asked for, because
  // DailyRewardPopup::Show measures lateness when it opens. The lateness is then close to zero,
  // which gives the normal layout if the streak is above 0.
  PlayerData::Instance().SetNextDailyRewardGetTime(Game::Current().Clock().Now());
  UIManager::Instance().ShowDailyReward();
  Close();
}

void CheatsPopup::SkipDayDailyReward() {
  // A second past the day: exactly one day late still reads as on time, and the clock need not
  // have moved by the time the popup asks.
  PlayerData::Instance().SetNextDailyRewardGetTime(Game::Current().Clock().Now().AddSeconds(-DAY_SECONDS - 1));
  UIManager::Instance().ShowDailyReward();
  Close();
}

void CheatsPopup::ActivateStarterPack() {
  PlayerData& player = PlayerData::Instance();
  // The three flags are set before ToMainScreen, so the main screen finds them already changed
  // when it opens.
  player.SetStarterPackTimerActivated(true);
  player.SetStarterPackPurchased(false);
  player.SetStarterPackLastChanceUsed(false);
  UIManager::Instance().ToMainScreen();
  Close();
}

}  // namespace pawlish
