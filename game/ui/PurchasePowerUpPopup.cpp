/*
 * Builds and runs the popup that sells a pack of the patience power-up for gems. Awake creates the
 * widgets with placeholder text, and Show fills in price and count from the game data each time it
 * opens. The sale itself is left to the onPurchasePowerUp subscriber; this class only decides
 * whether to close afterwards. Show raises the currency counter's sorting and OnCloseClick puts it
 * back, so the popup has to be left through OnCloseClick.
 */
#include "game/ui/PurchasePowerUpPopup.h"

#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "game/level/GameManager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/CurrencyCounterView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
// Looked up on each call instead of being cached; the result can be null, which both callers test
// for.
const PowerUpInfo* Info() { return GameDataManager::Instance().gameData.GetPowerUpInfo(PowerUpType::VisitorsPatience); }
}  // namespace

void PurchasePowerUpPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Patience", [this] { OnCloseClick(); }, {900, 640});
  panel = &frame;
  ui::Picture(frame, "Icon", ui::Icon("powerup_patience"), {200, 200}, {-180, 40});
  boosterPurchaseCountText = &ui::Label(frame, "Count", "x3", 70, {200, 90}, {60, 40});
  ui::Label(frame, "Description", "Every visitor's patience<br>fills up again", 34, {700, 100}, {0, -110}, ui::CENTER, ui::INK, false);
  Button& buy = ui::MakeButton(frame, "Buy", ui::UiArt("button_green"), "", {300, 110}, {0, -230}, [this] { Purchase(); });
  priceText = &ui::Label(buy.GetNode(), "Price", "", 46, {260, 90}, {0, 6});
}

void PurchasePowerUpPopup::Show() {
  AnimatedPopup::Show();
  // Without a record the labels keep what they last held, which is the "x3" and empty price from
  // Awake on a first showing.
  if (const PowerUpInfo* info = Info()) {
    priceText->text = "<sprite=0> " + std::to_string(info->gemsPrice);
    boosterPurchaseCountText->text = "x" + std::to_string(info->purchaseCount);
  }
  UIManager& ui = UIManager::Instance();
  if (ui.currencyCounter) ui.currencyCounter->OverrideSorting();
}

void PurchasePowerUpPopup::Purchase() {
  const PowerUpInfo* info = Info();
  // Must be worked out before the callback, which may spend the gems. With 10 gems and a price of
  // 10, a check made after the payment would see 0 and leave the popup open.
  const bool affordable = info && PlayerData::Instance().HardCurrency() >= info->gemsPrice;
  // Raised even when the player is short of gems, so the subscriber has to handle that case too;
  // the popup then stays open.
  onPurchasePowerUp(PowerUpType::VisitorsPatience);
  if (!affordable) return;
  OnCloseClick();
}

void PurchasePowerUpPopup::OnCloseClick() {
  GameManager::SetPause(false);
  UIManager& ui = UIManager::Instance();
  if (ui.currencyCounter) ui.currencyCounter->NormalizeSorting();
  ui.ClosePopUp();
  if (ui.currencyCounter) ui.currencyCounter->Hide();
}

}  // namespace pawlish
