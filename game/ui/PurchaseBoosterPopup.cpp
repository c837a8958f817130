/*
 * Sells one kind of booster for gems, with a single window serving all kinds. Awake builds the
 * parts and the name and description table, then Setup picks the booster and fills in its icon,
 * texts and price. Purchase only reports the choice through onPurchaseBooster; taking the gems and
 * adding the boosters is left to the listener.
 */
#include "game/ui/PurchaseBoosterPopup.h"

#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void PurchaseBoosterPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Booster", [this] { OnCloseClick(); });
  panel = &frame;
  // The frame's own title serves as the name label, so Setup replaces the word "Booster" with the
  // booster's name.
  boosterNameText = frame.Find("Title")->GetComponent<Text>();
  // The three icons lie on the same spot, and ShowIcon leaves just the matching one visible.
  chargeUpIcon = &ui::Picture(frame, "ChargeUpIcon", ui::Icon("booster_charge_up"), {220, 220}, {-160, 110}).GetNode();
  speedUpIcon = &ui::Picture(frame, "SpeedUpIcon", ui::Icon("booster_speed_up"), {220, 220}, {-160, 110}).GetNode();
  doubleUpIcon = &ui::Picture(frame, "DoubleUpIcon", ui::Icon("booster_double_up"), {220, 220}, {-160, 110}).GetNode();
  boosterPurchaseCountText = &ui::Label(frame, "Count", "x3", 80, {220, 100}, {110, 110});
  descriptionText = &ui::Label(frame, "Description", "", 40, {860, 110}, {0, -70}, ui::CENTER, ui::INK, false);
  Button& buy = ui::MakeButton(frame, "Buy", ui::UiArt("button_green"), "", {320, 115}, {0, -230}, [this] { Purchase(); });
  priceText = &ui::Label(buy.GetNode(), "Price", "", 48, {280, 90}, {0, 6});
  boosterDescriptions = {
      {BoosterType::CHARGE_UP, "Charge up", "Your helper walks faster all level long."},
      {BoosterType::SPEED_UP_SERVICES, "Speed up", "Baths and grooming take less time."},
      {BoosterType::DOUBLE_UP_EARNINGS, "Double up", "The level pays twice the coins."},
  };
}

// Needs the nodes made in Awake. The type is stored for Purchase to use later. Where the table or
// the configuration has no entry for it, the texts of that part stay as they were.
void PurchaseBoosterPopup::Setup(BoosterType type) {
  currentBoosterType = type;
  ShowIcon(type);
  if (const BoosterDescriptionEntity* entry = GetBoosterDescription(type)) {
    boosterNameText->text = entry->boosterName;
    descriptionText->text = entry->boosterDescription;
  }
  if (const BoosterInfo* info = GameDataManager::Instance().gameData.GetBoosterInfo(type)) {
    priceText->text = "<sprite=0> " + std::to_string(info->gemsPrice);
    boosterPurchaseCountText->text = "x" + std::to_string(info->purchaseCount);
  }
}

void PurchaseBoosterPopup::Purchase() {
  const BoosterInfo* info = GameDataManager::Instance().gameData.GetBoosterInfo(currentBoosterType);
  // Worked out before the callback, which may spend the gems: with 100 gems and a price of 60, a
  // check made afterwards would see 40 and leave the popup open after a successful purchase.
  const bool affordable = info && PlayerData::Instance().HardCurrency() >= info->gemsPrice;
  // Raised even when the gems do not suffice, so the listener can respond to that; the popup then
  // stays open.
  onPurchaseBooster(currentBoosterType);
  if (affordable) UIManager::Instance().ClosePopUp();
}

void PurchaseBoosterPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

// The result points into boosterDescriptions, so it holds only while that list is unchanged; null
// means no entry has this type.
const PurchaseBoosterPopup::BoosterDescriptionEntity* PurchaseBoosterPopup::GetBoosterDescription(BoosterType type) const {
  for (const auto& entry : boosterDescriptions)
    if (entry.boosterType == type) return &entry;
  return nullptr;
}

void PurchaseBoosterPopup::ShowIcon(BoosterType type) {
  chargeUpIcon->SetActive(type == BoosterType::CHARGE_UP);
  speedUpIcon->SetActive(type == BoosterType::SPEED_UP_SERVICES);
  doubleUpIcon->SetActive(type == BoosterType::DOUBLE_UP_EARNINGS);
}

}  // namespace pawlish
