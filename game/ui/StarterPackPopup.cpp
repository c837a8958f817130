/*
 * Shows the starter offer with its prices and countdown, and sends its purchase or refusal on.
 * Show fills in the contents before the popup appears; prices are written at once and again when
 * the store reports that it is ready. A completed purchase is recorded and closes the popup, while
 * a refusal closes it and may raise onDecline.
 */
#include "game/ui/StarterPackPopup.h"

#include "engine/scene/Text.h"
#include "game/base/AudioService.h"
#include "game/level/GameManager.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/IAPManager.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/ShopEntryView.h"
#include "game/ui/TimeFormatingHelper.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
const IAPBundle* Bundle(const std::string& id) { return GameDataManager::Instance().gameData.GetIAPBundle(id); }
}  // namespace

void StarterPackPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Starter pack", [this] { Decline(); }, {960, 760});
  timerText = &ui::Label(*panel, "Timer", "", 34, {700, 50}, {0, 214}, ui::CENTER, ui::INK, false);
  content.Build(*panel, true, [this] { Purchase(); });
  // Moves the items down by 20 from where Build put them.
  for (auto& item : content.items) item.node->SetLocalPosition(item.node->LocalPosition() + Vec2{0, -20});
}

void StarterPackPopup::Setup() {
  const IAPBundle* bundle = Bundle(shopId);
  if (!bundle) return;
  content.Setup(*bundle);
  SetupPricing();
  if (!IAPManager::Instance().Initialized()) {
    // Subscribed once, however often the popup is shown, and before InitShop, so that a store
    // ready during that call is not missed.
    if (!pricingSubscription_) pricingSubscription_ = IAPManager::Instance().onInitialized.Subscribe([this] { SetupPricing(); });
    GameManager::Instance().InitShop();
  }
}

void StarterPackPopup::SetupPricing() {
  const IAPBundle* bundle = Bundle(shopId);
  if (!bundle) return;
  const std::string price = PackContentView::PackLocalizedPrice(*bundle);
  content.oldPriceText->text = PackContentView::PackOriginalPrice(*bundle, discount);
  content.priceText->text = price;
  content.buyText->text = ReplacePattern(buyTextPattern, price);
}

void StarterPackPopup::Show() {
  Setup();
  shownAtThisSession = true;
  PlaySound(SoundKey::StarterPack);
  AnimatedPopup::Show();
}

void StarterPackPopup::Update(float) {
  if (!timerText) return;
  const double left = PlayerData::Instance().StarterPackOfferEndTime().SecondsSince(ProgressRules::Now());
  timerText->text = ReplacePattern(timerTextPattern, TimeFormatingHelper::FormatTimeSpan(left));
}

void StarterPackPopup::Purchase() {
  // The last argument holds what follows a purchase: the record is marked first, then the popup
  // closes.
  content.Purchase(shopId, onPurchase, [] {
    PlayerData::Instance().SetStarterPackPurchased(true);
    UIManager::Instance().ClosePopUp();
  });
}

void StarterPackPopup::Decline() {
  // Closed before onDecline, because the manager answers that event by stacking the confirm popup;
  // the other way round, this call would close the confirmation instead.
  UIManager::Instance().ClosePopUp();
  // Only the last-chance showing asks whether the player really lets the offer go.
  if (PlayerData::Instance().StarterPackOfferEndTime().SecondsSince(ProgressRules::Now()) <= 0) onDecline();
}

}  // namespace pawlish
