/*
 * Turns game events into named analytics events with text parameters. The service is looked up on
 * each call, so nothing is kept between calls except the stored mark of the first purchase.
 */
#include "game/store/CustomEventsController.h"

#include <string>

#include "engine/services/Analytics.h"
#include "game/base/Game.h"

namespace pawlish {

void CustomEventsController::LevelProgress(int level, bool win) {
  Analytics* analytics = Game::Current().FindSingleton<Analytics>();
  if (!analytics) return;
  analytics->SendEvent("Progress", {{"Level", std::to_string(level)}, {"Status", win ? "win" : "lose"}});
}

// The product may hold nothing but its id: IAPManager passes such a stand-alone record when the
// store's list lacks the product, so the purchase is still reported.
void CustomEventsController::ProductPurchased(const StoreProduct& product, const std::string& transactionId) {
  Analytics* analytics = Game::Current().FindSingleton<Analytics>();
  if (analytics)
    analytics->SendEvent("af_purchase", {{"af_currency", product.currencyCode},
                                         {"af_revenue", product.localizedPriceString},
                                         {"af_quantity", "1"},
                                         {"SKU", product.id},
                                         {"TRANSACTION_ID", transactionId}});
  PrefStore& prefs = Game::Current().Prefs();
  if (prefs.HasKey("purchase")) return;
  // Marked even when no analytics service is present, so a later purchase is not reported as the
  // first. IAPManager flushes the preferences after this call, which writes the mark together with
  // the grant.
  prefs.SetInt("purchase", 1);
  if (analytics) analytics->SendEvent("Unique_PU", {});
}

void CustomEventsController::RewardedAdFinish(const std::string& placement) {
  Analytics* analytics = Game::Current().FindSingleton<Analytics>();
  if (!analytics) return;
  analytics->SendEvent("RV_finish", {{"Placement", placement}});
}

}  // namespace pawlish
