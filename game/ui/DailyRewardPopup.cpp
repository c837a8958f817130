/*
 * Shows the row of daily rewards and pays out today's. Show compares the clock with the stored due
 * time, picks one of three layouts and sets the matching buttons. Collecting sends coins and gems
 * flying, each landing adds its share to PlayerData, and the last landing closes the popup and
 * records the day. The streak is kept in PlayerData and read afresh through TodayIndex, so a
 * change to it has to be made before the tiles are redrawn.
 */
#include "game/ui/DailyRewardPopup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "game/base/AudioService.h"
#include "game/presentation/ButtonBlick.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/AdsController.h"
#include "game/store/CustomEventsController.h"
#include "game/ui/DayView.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

const std::vector<DailyReward>& Rewards() { return GameDataManager::Instance().gameData.dailyRewards; }

// A day beyond the configured list gets a default reward instead of an out-of-range read.
DailyReward RewardOf(size_t day) {
  const auto& rewards = Rewards();
  return day < rewards.size() ? rewards[day] : DailyReward{};
}

constexpr double SECONDS_PER_DAY = PlayerData::SECONDS_PER_DAY;

}  // namespace

void DailyRewardPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Daily reward", nullptr, {1040, 880});
  // Four days over three, the seventh (the one that repeats) closing the second row.
  const float step = DayView::SIZE.x + 24;
  for (int i = 0; i < DAYS_SHOWN; ++i) {
    const bool top = i < 4;
    const int column = top ? i : i - 4;
    // Four columns centre on 1.5 and three on 1. So i = 0 lands one and a half steps left of the
    // middle, and i = 5, column 1 of the second row, lands exactly in the middle.
    const float x = top ? (static_cast<float>(column) - 1.5f) * step : (static_cast<float>(column) - 1.f) * step;
    const float y = top ? 185.f : -125.f;
    days.emplace_back(&DayView::Make(*panel, "Day" + std::to_string(i + 1), {x, y}));
  }
  collectButton = &ui::MakeButton(*panel, "Collect", ui::UiArt("button_green"), "Collect", {300, 110}, {0, -345},
                                  [this] { Collect(); });
  ButtonBlick::Add(collectButton->GetNode());
  loseStreakButton = &ui::MakeButton(*panel, "LoseStreak", ui::UiArt("button_red"), "Start over", {300, 110},
                                     {-175, -345}, [this] { LoseStreak(); });
  saveStreakButton = &ui::MakeButton(*panel, "SaveStreak", ui::UiArt("button_green"), "Save streak", {300, 110},
                                     {175, -345}, [this] { SaveStreak(); });
  ui::Picture(saveStreakButton->GetNode(), "AdIcon", ui::Icon("ad"), {70, 70}, {-150, 40});
  flight_ = &GetNode().AddComponent<FlyingGroupController>();
  flight_->flyAnimationTime = FLYING_ANIMATION_DURATION;
  flight_->scaleAnimationTime = SCALE_ANIMATION_TIME;
}

int DailyRewardPopup::TodayIndex() const {
  const int last = static_cast<int>(days.size()) - 1;
  // A streak longer than the row stays on the last tile: with seven tiles, a streak of 9 gives
  // index 6. The inner max keeps the upper bound at 0 when there are no tiles, as clamp needs its
  // bounds in order.
  return std::clamp(PlayerData::Instance().DailyRewardStreak(), 0, std::max(0, last));
}

// Colours the tiles around the streak. For a streak of 2, tiles 0 and 1 are yellow, tile 2 takes
// todayColour and the rest are blue; tile 3, the one after today, also gets the last Init flag.
void DailyRewardPopup::DrawStreak(int streak, int todayColour) {
  for (size_t i = 0; i < days.size(); ++i) {
    if (!days[i]) continue;
    const int day = static_cast<int>(i);
    const auto colour = day < streak ? DayView::BGColor::Yellow
                        : day == streak ? static_cast<DayView::BGColor>(todayColour)
                                        : DayView::BGColor::Blue;
    days[i]->Init(RewardOf(i), day + 1, colour, day < streak, day == streak + 1);
  }
}

// Both arguments may be false, which Update uses to leave no button to press while the saved
// streak's reward is collected.
void DailyRewardPopup::ShowButtons(bool collect, bool loseAndSave) {
  if (collectButton) collectButton->GetNode().SetActive(collect);
  if (loseStreakButton) loseStreakButton->GetNode().SetActive(loseAndSave);
  if (saveStreakButton) saveStreakButton->GetNode().SetActive(loseAndSave);
}

void DailyRewardPopup::Show() {
  collected = false;
  saveStreakRewardVideoFinished = false;
  PlayerData& player = PlayerData::Instance();
  // Negative while the reward is not yet due, and that falls through to the normal layout.
  const double late = ProgressRules::Now().SecondsSince(player.NextDailyRewardGetTime());
  const int streak = player.DailyRewardStreak();
  if (static_cast<int>(Rewards().size()) < static_cast<int>(days.size()))
    Log::Warning("Daily reward: " + std::to_string(Rewards().size()) + " rewards configured for " +
                 std::to_string(days.size()) + " days; the missing days pay nothing");
  // Tested first, so a streak of 0 opens the fresh layout however late it is. With a streak of 3,
  // 20 hours late is normal, 30 hours is missed and 50 hours is fresh. The comparisons are strict,
  // so exactly 24 hours late is still normal.
  if (late > 2 * SECONDS_PER_DAY || streak <= 0) {
    layout_ = Layout::Fresh;
    DrawStreak(0, static_cast<int>(DayView::BGColor::Green));
    ShowButtons(true, false);
  } else if (late > SECONDS_PER_DAY) {
    layout_ = Layout::Missed;
    DrawStreak(TodayIndex(), static_cast<int>(DayView::BGColor::Red));
    ShowButtons(false, true);
  } else {
    layout_ = Layout::Normal;
    DrawStreak(TodayIndex(), static_cast<int>(DayView::BGColor::Green));
    ShowButtons(true, false);
  }
  // The base Show comes last, so the popup appears with its tiles and buttons already set.
  AnimatedPopup::Show();
}

void DailyRewardPopup::Update(float) {
  if (!saveStreakRewardVideoFinished) return;
  // Lowered before the work starts, so one finished video leads to one collection. The video's
  // callback only raises the flag; the redraw and the payout happen here, after the streak has
  // been saved.
  saveStreakRewardVideoFinished = false;
  layout_ = Layout::Normal;
  DrawStreak(TodayIndex(), static_cast<int>(DayView::BGColor::Green));
  ShowButtons(false, false);
  Collect();
}

void DailyRewardPopup::Collect() {
  // A second tap while the coins are in the air would otherwise start another flight and pay
  // again.
  if (collected) return;
  collected = true;
  if (collectButton) collectButton->GetNode().SetActive(false);
  RunCollectAnimation();
}

void DailyRewardPopup::RunCollectAnimation() {
  const int k = TodayIndex();
  const DailyReward reward = RewardOf(static_cast<size_t>(k));
  // ClosePopUp does not say which popup it means, so finish acts only while this one still exists.
  Ref<DailyRewardPopup> self(this);
  auto finish = [self] {
    if (!self) return;
    UIManager::Instance().ClosePopUp();
    ProgressRules::CollectDailyReward();
  };
  PlaySound(SoundKey::RewardCollect);
  if (reward.softCurrencyAmount < 1 && reward.hardCurrencyAmount < 1) {
    // Nothing would land to end the showing: move the streak on rather than hang the popup.
    Log::Warning("Daily reward: day " + std::to_string(k + 1) + " pays nothing");
    finish();
    return;
  }
  DayView* tile = static_cast<size_t>(k) < days.size() ? days[static_cast<size_t>(k)].Get() : nullptr;
  // The flight starts from today's icon, or from the popup's own node if there is no such tile or
  // icon.
  flight_->flyStartPosition = tile && tile->rewardIcon ? &tile->rewardIcon->GetNode() : &GetNode();
  FlyingStuffController& layer = FlyingStuffController::Instance();
  const bool coins = reward.softCurrencyAmount >= 1;
  if (coins) {
    // The count is shared by pointer, so copies of the callback still add to the same number.
    // Finish runs on landing number FLYING_COINS_AMOUNT, when the earlier shares have been paid.
    auto landed = std::make_shared<int>(0);
    flight_->ActivateFlight(FlyingObjectType::Coin, reward.softCurrencyAmount, FLYING_COINS_AMOUNT,
                            *layer.pawCoinDefaultTarget,
                            [landed, finish](int share) {
                              PlayerData::Instance().AddSoftCurrency(share);
                              if (++*landed == FLYING_COINS_AMOUNT) finish();
                            },
                            0.1f);
  }
  if (reward.hardCurrencyAmount >= 1) {
    const int gems = reward.hardCurrencyAmount;
    auto landed = std::make_shared<int>(0);
    flight_->ActivateFlight(FlyingObjectType::Gem, gems, gems, *layer.gemDefaultTarget,
                            [landed, finish, coins, gems](int share) {
                              PlayerData::Instance().AddHardCurrency(share);
                              // When coins fly as well, their last landing ends the showing and
                              // the gems only pay. If both called finish, the day would be
                              // recorded twice and a second ClosePopUp would go out. One object
                              // flies per gem, so a reward of 5 gems ends on the fifth landing.
                              if (++*landed == gems && !coins) finish();
                            },
                            0.2f, nullptr, 0.2f);
  }
}

void DailyRewardPopup::LoseStreak() {
  // The order matters: the streak changes before Show reads it, and Show clears collected, so
  // Collect has to follow it. The other way round, the guard would be down again while the reward
  // was flying.
  ProgressRules::LoseStreak();
  Show();
  Collect();
}

void DailyRewardPopup::SaveStreak() {
  Ref<DailyRewardPopup> self(this);
  AdsController::ShowRewardedVideo(
      [self] {
        // The streak is saved even if the popup was destroyed while the video played; only the
        // flag needs the popup to be there.
        ProgressRules::SaveStreak();
        if (self) self->saveStreakRewardVideoFinished = true;
        CustomEventsController::RewardedAdFinish("save_streak");
      },
      nullptr);
}

}  // namespace pawlish
