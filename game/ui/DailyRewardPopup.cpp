#include "game/ui/DailyRewardPopup.h"

#include <algorithm>
#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "game/presentation/ButtonBlick.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

// The streak counts the days collected, so it is also the index of the reward due next.
const DailyReward* Today() {
  const auto& rewards = GameDataManager::Instance().gameData.dailyRewards;
  if (rewards.empty()) return nullptr;
  const int day = std::clamp(PlayerData::Instance().DailyRewardStreak(), 0, static_cast<int>(rewards.size()) - 1);
  return &rewards[static_cast<size_t>(day)];
}

}  // namespace

void DailyRewardPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Daily reward", nullptr);
  ui::Picture(*panel, "Day", ui::Icon("daily_day"), {220, 220}, {0, 80});
  ui::Label(*panel, "Reward", "", 56, {800, 90}, {0, -90});
  ButtonBlick::Add(
      ui::MakeButton(*panel, "Collect", ui::UiArt("button_green"), "Collect", {300, 110}, {0, -230}, [this] { Collect(); })
          .GetNode());
}

void DailyRewardPopup::Show() {
  AnimatedPopup::Show();
  std::string line;
  if (const DailyReward* reward = Today()) {
    if (reward->softCurrencyAmount > 0) line += "<sprite=1> " + std::to_string(reward->softCurrencyAmount);
    if (reward->hardCurrencyAmount > 0) line += (line.empty() ? "" : "   ") + std::string("<sprite=0> ") + std::to_string(reward->hardCurrencyAmount);
  }
  if (Node* text = GetNode().Find("Panel/Reward")) text->GetComponent<Text>()->text = line;
}

void DailyRewardPopup::Collect() {
  if (ProgressRules::DailyRewardAvailable()) {
    if (const DailyReward* reward = Today()) {
      PlayerData& player = PlayerData::Instance();
      player.AddSoftCurrency(reward->softCurrencyAmount);
      player.AddHardCurrency(reward->hardCurrencyAmount);
    }
    ProgressRules::CollectDailyReward();
  }
  UIManager::Instance().ClosePopUp();
}

}  // namespace pawlish
