/*
 * Drives the gem offer icon, switching between an availability caption and a countdown, and plays
 * a rewarded video when tapped. Attach wires everything onto an existing icon node, and Update
 * then compares the player's next offer time with the current time on every call. When a video is
 * finished, the offer is collected first and then the gems fly to their counter, being credited as
 * they arrive or at once if no flight is possible.
 */
#include "game/ui/RewardAdIconView.h"

#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/AdsController.h"
#include "game/store/CustomEventsController.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/TimeFormatingHelper.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

RewardAdIconView& RewardAdIconView::Attach(Node& icon, Text& label) {
  RewardAdIconView& view = icon.AddComponent<RewardAdIconView>();
  view.availabilityLabel = &label;
  // The timer sits exactly where the caption is, which works because Update shows just one of the
  // two at a time.
  view.timerText = &ui::Label(icon, "Timer", "", 34, {240, 50}, label.GetNode().LocalPosition());
  view.timerText->GetNode().SetActive(false);
  view.flight = &icon.AddComponent<FlyingGroupController>();
  view.flight->flyAnimationTime = 0.5f;
  // The handler keeps a reference to the view, which lives on the same node as the button. An icon
  // without a Button still shows its countdown but cannot be tapped.
  if (Button* button = icon.GetComponent<Button>()) button->onClick.Subscribe([&view] { view.ViewRewardAd(); });
  return view;
}

void RewardAdIconView::Update(float) {
  // Seconds from now until the next offer: 90 means a minute and a half of countdown, and -5 means
  // it opened five seconds ago. Exactly 0 still counts as waiting.
  const double remaining = PlayerData::Instance().NextRewardAdAvailable().SecondsSince(ProgressRules::Now());
  const bool available = remaining < 0;
  if (availabilityLabel) availabilityLabel->GetNode().SetActive(available);
  if (timerText) {
    timerText->GetNode().SetActive(!available);
    if (!available) timerText->text = TimeFormatingHelper::FormatHMS(remaining);
  }
}

void RewardAdIconView::ViewRewardAd() {
  // Checked again at the tap, since the button stays clickable during the countdown.
  if (!ProgressRules::RewardAdAvailableByTime()) return;
  // The video ends later, when this view may no longer exist, so the callback tests this reference
  // instead of using a bare pointer.
  Ref<RewardAdIconView> self(this);
  AdsController::ShowRewardedVideo(
      [self] {
        ProgressRules::CollectRewardAd();
        if (self) self->FlyGems();
        CustomEventsController::RewardedAdFinish("ad_icon");
      },
      nullptr);
}

void RewardAdIconView::FlyGems() {
  Ref<Node>& target = FlyingStuffController::Instance().gemDefaultTarget;
  const int gems = GameDataManager::Instance().gameData.rewardAdGems;
  // With nothing to fly or nowhere to fly to, the gems are credited directly. Otherwise the
  // flight's callback credits them, so exactly one of the two paths pays out.
  if (!flight || !target) {
    PlayerData::Instance().AddHardCurrency(gems);
    return;
  }
  flight->ActivateFlight(FlyingObjectType::Gem, gems, 1, *target,
                         [](int share) { PlayerData::Instance().AddHardCurrency(share); }, 0.f);
}

}  // namespace pawlish
