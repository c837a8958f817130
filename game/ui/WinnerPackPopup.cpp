/*
 * Builds a popup that sells the one bundle shopId names and reports the outcome through onPurchase
 * and onDecline. Awake creates the frame and the pack content once. Show then refills them from
 * the game data. The price text is written separately, because it may have to be redone once the
 * store is initialized.
 */
#include "game/ui/WinnerPackPopup.h"

#include "engine/scene/Text.h"
#include "game/base/AudioService.h"
#include "game/level/GameManager.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/IAPManager.h"
#include "game/ui/ShopEntryView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
const IAPBundle* Bundle(const std::string& id) { return GameDataManager::Instance().gameData.GetIAPBundle(id); }
}  // namespace

void WinnerPackPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Winner pack", [this] { Decline(); }, {960, 760});
  ui::Label(*panel, "Subtitle", "Well played! A reward for your winning streak", 32, {800, 50}, {0, 214}, ui::CENTER,
            ui::INK, false);
  content.Build(*panel, false, [this] { Purchase(); });
  for (auto& item : content.items) item.node->SetLocalPosition(item.node->LocalPosition() + Vec2{0, -40});
}

void WinnerPackPopup::SetupPricing() {
  if (const IAPBundle* bundle = Bundle(shopId))
    content.buyText->text = ReplacePattern(buyTextPattern, PackContentView::PackLocalizedPrice(*bundle));
}

void WinnerPackPopup::Show() {
  if (const IAPBundle* bundle = Bundle(shopId)) {
    content.Setup(*bundle);
    SetupPricing();
    if (!IAPManager::Instance().Initialized()) {
      // Subscribing comes before InitShop, so an initialization that finishes inside that call
      // still refreshes the price. The check keeps a second Show from adding another subscription.
      if (!pricingSubscription_)
        pricingSubscription_ = IAPManager::Instance().onInitialized.Subscribe([this] { SetupPricing(); });
      GameManager::Instance().InitShop();
    }
  }
  // Remembered so the offer waits for its next turn instead of coming back on every arrival.
  PlayerData& player = PlayerData::Instance();
  player.SetWinnerPackLastShown(player.CurrentLevelIndex());
  PlaySound(SoundKey::WinnersPack);
  AnimatedPopup::Show();
}

void WinnerPackPopup::Purchase() {
  content.Purchase(shopId, onPurchase, [] {
    UIManager::Instance().ClosePopUp();
  });
}

void WinnerPackPopup::Decline() {
  // The popup is closed first, so an onDecline handler runs after ClosePopUp has returned.
  UIManager::Instance().ClosePopUp();
  onDecline();
}

}  // namespace pawlish
