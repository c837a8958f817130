/*
 * Declares a popup that can present different booster types: it keeps name and description records
 * tagged by type, one icon node for each of three boosters, and the type it currently holds.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Text;

// A pack of one booster for gems, offered over the level start popup.
class PurchaseBoosterPopup : public AnimatedPopup {
 public:
  struct BoosterDescriptionEntity {
    BoosterType boosterType;
    std::string boosterName;
    std::string boosterDescription;
  };

  // These two fields are inherited, so they are assigned in the body rather than the initializer
  // list, and they hold before Awake or Show can run.
  PurchaseBoosterPopup() {
    currencyCounterActive = true;
    showSoftCurrency = false;
  }
  void Awake() override;
  void Setup(BoosterType type);
  void Purchase();
  void OnCloseClick();
  const BoosterDescriptionEntity* GetBoosterDescription(BoosterType type) const;
  void ShowIcon(BoosterType type);

  Callback<BoosterType> onPurchaseBooster;
  Ref<Node> chargeUpIcon;
  Ref<Node> doubleUpIcon;
  Ref<Node> speedUpIcon;
  Ref<Text> boosterNameText;
  Ref<Text> descriptionText;
  Ref<Text> priceText;
  Ref<Text> boosterPurchaseCountText;
  std::vector<BoosterDescriptionEntity> boosterDescriptions;
  // Starts with a real value, so a read before the first Setup is still defined.
  BoosterType currentBoosterType = BoosterType::CHARGE_UP;
};

}  // namespace pawlish
