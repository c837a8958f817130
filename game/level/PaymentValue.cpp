/*
 * Prices one delivery from the game data: pets, their ordered services and items are summed, and
 * the reward multiplier is applied last.
 */
#include "game/level/PaymentValue.h"

#include "engine/core/Log.h"
#include "game/floor/Animal.h"
#include "game/floor/Item.h"
#include "game/progress/GameDataManager.h"

namespace pawlish {

int PaymentValue(const std::vector<Carriable*>& carriables, int timerLevel, const VisitorEntity& order,
                 float rewardMultiplier, const std::string& visitorName) {
  const GameData& data = GameDataManager::Instance().gameData;
  const float coefficient = data.GetPaymentCoefficient(timerLevel);
  int sum = 0;
  for (const Carriable* carriable : carriables) {
    if (const auto* pet = dynamic_cast<const Animal*>(carriable)) {
      sum += data.GetPetRevenue(pet->AnimalType());
      // The services come from the order, not from the pet. At a coefficient of 1.5, two services
      // priced 5 pay 7 each, so 14 and not 15.
      for (ServiceType service : *order.services)
        sum += static_cast<int>(coefficient * static_cast<float>(data.GetServicePrice(service)));
    } else if (const auto* item = dynamic_cast<const Item*>(carriable)) {
      sum += data.GetItemPrice(item->itemType);
    }
  }
  Log::Info(visitorName + " Payment: <color=yellow>" + std::to_string(sum) + "</color>");
  // The log above shows the sum before this multiplier: 17 at 1.5 is logged as 17 and returned as
  // 25.
  return static_cast<int>(rewardMultiplier * static_cast<float>(sum));
}

}  // namespace pawlish
