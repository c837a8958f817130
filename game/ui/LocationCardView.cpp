/*
 * Drives one salon card: the level count is written when the card is enabled, while the idle
 * income is polled each frame. Update compares the next earning time with the current time and
 * shows either the collect button or the countdown. Collect starts a coin flight whose callback
 * credits the player, then reports the collection to ProgressRules and to listeners.
 */
#include "game/ui/LocationCardView.h"

#include <algorithm>
#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/TimeFormatingHelper.h"

namespace pawlish {

namespace {
const GameData& Config() { return GameDataManager::Instance().gameData; }
}  // namespace

void LocationCardView::OnEnable() {
  // LocationsPopup adds this component before it assigns the label, so there may be nothing to
  // write yet.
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
  // Exactly one of the two is active, which lets them share the same spot on the card.
  if (timeLabel) timeLabel->SetActive(!ready);
  if (receivePaymentButton) receivePaymentButton->GetNode().SetActive(ready);
  if (ready) {
    if (paymentText) paymentText->text = std::to_string(Config().goldAmountAutoIcome);
  } else if (timeText) {
    timeText->text = TimeFormatingHelper::FormatHMS(next.SecondsSince(now));
  }
}

void LocationCardView::Collect() {
  // The flight controller is added on the first collection and reused later; the start node is set
  // again on each call.
  if (!coinFlight_) {
    coinFlight_ = &GetNode().AddComponent<FlyingGroupController>();
    coinFlight_->flyAnimationTime = FLY_ANIMATION_TIME;
    coinFlight_->scaleAnimationTime = SCALE_ANIMATION_TIME;
  }
  coinFlight_->flyStartPosition = flyStartPosition;
  coinFlight_->ActivateFlight(FlyingObjectType::Coin, Config().goldAmountAutoIcome, ADDITIONAL_COINS_AMOUNT,
                              *FlyingStuffController::Instance().pawCoinDefaultTarget,
                              [](int share) { PlayerData::Instance().AddSoftCurrency(share); }, 0.1f);
  // Called after the flight has started; onCollected comes last, so listeners run once both are
  // done.
  ProgressRules::CollectIdleEarning();
  onCollected();
}

// Leaves two seconds on the clock instead of zero, so Update still shows a short countdown before
// the button returns.
void LocationCardView::SkipWaitingTime() { PlayerData::Instance().SetNextIdleEarningTime(ProgressRules::Now().AddSeconds(2)); }

Node* LocationCardView::ReceivePaymentButtonTransform() const {
  return receivePaymentButton ? &receivePaymentButton->GetNode() : nullptr;
}

}  // namespace pawlish
