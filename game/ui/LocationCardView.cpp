#include "game/ui/LocationCardView.h"

#include <algorithm>
#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/ProgressRules.h"
#include "game/core/RewardsUtils.h"
#include "game/ui/TimeFormatingHelper.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
const GameData& Config() { return GameDataManager::Instance().gameData; }
}  // namespace

void LocationCardView::OnEnable() {
  if (!levelCounterText) return;
  const int mainLevels = Config().MainLevelsCount();
  const int level = std::clamp(PlayerData::Instance().CurrentLevelIndex(), 0, mainLevels + 1);
  levelCounterText->text = std::to_string(level) + "/" + std::to_string(mainLevels);
}

void LocationCardView::Update(float) {
  if (!currentLocation) return;
  PlayerData& player = PlayerData::Instance();
  const DateTime now = ProgressRules::Now();
  const DateTime next = player.NextIdleEarningTime();
  const bool ready = next <= now;
  if (timeLabel) timeLabel->SetActive(!ready);
  if (receivePaymentButton) receivePaymentButton->GetNode().SetActive(ready);
  if (ready) {
    if (paymentText) paymentText->text = std::to_string(Config().goldAmountAutoIcome);
  } else if (timeText) {
    timeText->text = TimeFormatingHelper::FormatHMS(next.SecondsSince(now));
  }
}

void LocationCardView::Collect() {
  const int coins = Config().goldAmountAutoIcome;
  const std::vector<int> shares = RewardsUtils::DistributeReward(coins, ADDITIONAL_COINS_AMOUNT);
  Ref<Node> punch = flyStartPosition;
  for (size_t i = 0; i < shares.size(); ++i) {
    const int share = shares[i];
    CoinFlight::Fly(
        ui::Icon("coin"), flyStart, CoinFlight::CoinTarget(), static_cast<float>(i) * 0.1f, FLY_ANIMATION_TIME,
        [punch] {
          if (!punch) return;
          TweenManager& tweens = Game::Current().Tweens();
          Sequence s = tweens.MakeSequence();
          s.Append(tweens.Scale(*punch, 1.25f, SCALE_ANIMATION_TIME));
          s.Append(tweens.Scale(*punch, 1.f, SCALE_ANIMATION_TIME));
        },
        [share] {
          PlayerData& player = PlayerData::Instance();
          player.AddSoftCurrency(share);
          UIManager::Instance().PlayAudio(SoundKey::CoinCollect);
        });
  }
  ProgressRules::CollectIdleEarning();
  onCollected();
}

void LocationCardView::SkipWaitingTime() { PlayerData::Instance().SetNextIdleEarningTime(ProgressRules::Now().AddSeconds(2)); }

Node* LocationCardView::ReceivePaymentButtonTransform() const {
  return receivePaymentButton ? &receivePaymentButton->GetNode() : nullptr;
}

}  // namespace pawlish
