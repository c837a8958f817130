#pragma once
// The level fixture with the screens wired and a rewarded-advert fake: popups are driven through
// the manager and their buttons' operations, and animations run on game frames.
#include <string>

#include "engine/services/FakeRewardedAds.h"
#include "game/level/LevelFixture.h"
#include "game/ui/BoostersInfoPopup.h"
#include "game/ui/CurrencyCounterView.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/DeliveryPopup.h"
#include "game/ui/GiftScreen.h"
#include "game/ui/GoalsNotReachedPopup.h"
#include "game/ui/GoalsPopup.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/LevelFailedPopup.h"
#include "game/ui/LocationsPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/OutOfLivesPopup.h"
#include "game/ui/PausePopup.h"
#include "game/ui/PurchaseBoosterPopup.h"
#include "game/ui/PurchasePowerUpPopup.h"
#include "game/ui/QuitPopup.h"
#include "game/ui/SecondChancePopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/StarterPackPopup.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/WinPopup.h"
#include "game/ui/WinnerPackPopup.h"

namespace pawlish {

class ScreensFixture : public LevelFixture {
 protected:
  ScreensFixture() {
    ads = static_cast<FakeRewardedAds*>(&game.Emplace<RewardedAds>(std::make_unique<FakeRewardedAds>()));
    Config().oneGiftLevelStep = 0;  // no gift due unless a test asks for one
    UI();
    Frames(1);  // the manager wires its popups on its first frame
  }

  // Name of the popup on top of the stack, or "" when it is empty.
  std::string Top() {
    PopUp* top = UI().Top();
    return top ? top->GetNode().Name() : std::string();
  }
  // Long enough for any appear or disappear animation to end.
  void Settle() { Seconds(0.5f); }

  FakeRewardedAds* ads = nullptr;
};

}  // namespace pawlish
