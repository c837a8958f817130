/*
 * Brings up the platform store, retries with growing pauses when that fails, and carries each
 * charge through to an acknowledged grant. The store's answers are posted to the game loop, so the
 * state here changes only there. Init leads to OnInitialized, or to OnInitializeFailed, after
 * which Update counts down and calls Init again. The product list received on success serves both
 * the price questions and the purchase events.
 */
#include "game/store/IAPManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/io/ContentReader.h"
#include "engine/io/JsonRecord.h"
#include "game/base/Game.h"
#include "game/store/CustomEventsController.h"

namespace pawlish {

IAPManager& IAPManager::Instance() { return Game::Current().SceneSingleton<IAPManager>(); }

PurchaseService* IAPManager::Service() {
  return Game::HasCurrent() ? Game::Current().FindSingleton<PurchaseService>() : nullptr;
}

// The first failure gives 2^0 = 1 second, the sixth 32, and the seventh 2^6 = 64, cut to 60. The
// clamp holds the exponent between 0 and 6, so a count of zero still waits 1 second and a huge one
// cannot overflow.
double IAPManager::RetryDelaySeconds(int failuresInARow) {
  // A store that never comes up is asked again once a minute, never in a tight loop.
  return std::min(60.0, std::pow(2.0, std::clamp(failuresInARow - 1, 0, 6)));
}

void IAPManager::Init(const std::vector<std::string>& productIds) {
  // Stored before the guard, so a call made during the retry pause still replaces the list that
  // the next attempt will use.
  productIds_ = productIds;
  if (initialized_ || initializing_ || retryDue_) return;
  PurchaseService* service = Service();
  if (!service) return;  // no store in this build: money prices keep their reference labels
  // Set before the service is asked, so a second Init before the answer does nothing. Without a
  // service it stays false, and a later Init may try again.
  initializing_ = true;
  MainThreadQueue* queue = &Game::Current().Queue();
  // Each answer is handed to the game loop and finds the front there, if it still exists.
  auto onLoop = [queue](auto work) {
    // The work is mutable so that it can move the product list onward instead of copying it. If no
    // front exists when it runs, the answer is dropped, and a purchase dropped this way has not
    // been acknowledged.
    queue->Post([work = std::move(work)]() mutable {
      if (Game::HasCurrent())
        if (IAPManager* front = Game::Current().FindSceneSingleton<IAPManager>()) work(*front);
    });
  };
  PurchaseListener listener;
  listener.onInitialized = [onLoop](std::vector<StoreProduct> products) {
    onLoop([products = std::move(products)](IAPManager& f) mutable { f.OnInitialized(std::move(products)); });
  };
  listener.onInitializeFailed = [onLoop](InitializationFailureReason reason) {
    onLoop([reason](IAPManager& f) { f.OnInitializeFailed(reason); });
  };
  listener.onPurchased = [onLoop](StorePurchase purchase) {
    onLoop([purchase = std::move(purchase)](IAPManager& f) { f.ProcessPurchase(purchase); });
  };
  listener.onPurchaseFailed = [onLoop](std::string id, PurchaseFailureReason reason) {
    onLoop([id = std::move(id), reason](IAPManager& f) { f.OnPurchaseFailed(id, reason); });
  };
  service->Initialize(productIds_, std::move(listener));
}

void IAPManager::OnInitialized(std::vector<StoreProduct> products) {
  products_ = std::move(products);
  // All state is settled before onInitialized runs, so its handlers can already ask for prices or
  // start a purchase.
  initialized_ = true;
  initializing_ = false;
  failuresInARow_ = 0;
  Log::Info("On initialized");
  onInitialized();
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
  Log::Info(std::string("Init failed: ") + ReasonName(reason));
  initializing_ = false;
  ++failuresInARow_;
  // Only schedules the next attempt. Update makes it, and until then Init refuses to start
  // another.
  retryDue_ = true;
  retryIn_ = RetryDelaySeconds(failuresInARow_);
}

void IAPManager::Update(float dt) {
  if (!retryDue_) return;
  retryIn_ -= dt;
  if (retryIn_ > 0) return;
  // Must be cleared before Init, which returns at once while a retry is due.
  retryDue_ = false;
  Init(productIds_);
}

bool IAPManager::WasGranted(const std::string& transactionId) {
  auto json = ParseJson(Game::Current().Prefs().GetString(GRANTED_TRANSACTIONS, "[]"));
  // A list that does not parse counts as holding nothing, and entries that are not strings are
  // skipped.
  if (!json || !json->is_array()) return false;
  return std::any_of(json->begin(), json->end(),
                     [&](const Json& id) { return id.is_string() && id.get<std::string>() == transactionId; });
}

// Changes the preferences without flushing them; ProcessPurchase does that once the purchase event
// has left its mark too. Ids are added at the end and dropped from the front, so the 201st pushes
// out the oldest.
void IAPManager::RecordGranted(const std::string& transactionId) {
  PrefStore& prefs = Game::Current().Prefs();
  auto json = ParseJson(prefs.GetString(GRANTED_TRANSACTIONS, "[]"));
  if (!json || !json->is_array()) {
    Log::Warning("Store: the granted transactions in the save do not read; starting the list again");
    json = Json::array();
  }
  json->push_back(transactionId);
  // The store forgets acknowledged transactions, so only recent ids can come back.
  while (json->size() > KEPT_TRANSACTIONS) json->erase(json->begin());
  prefs.SetString(GRANTED_TRANSACTIONS, json->dump());
}

void IAPManager::ProcessPurchase(const StorePurchase& purchase) {
  PurchaseService* service = Service();
  // Covers a transaction delivered again although its grant is recorded, for instance when the app
  // stopped between the flush and the acknowledgement. Running the callbacks again would grant it
  // twice.
  if (WasGranted(purchase.transactionId)) {
    Log::Info("Store: transaction " + purchase.transactionId + " was granted before; acknowledged only");
    if (service) service->Acknowledge(purchase.transactionId);
    return;
  }
  purchaseFinish();
  // The handlers of this callback give the player the goods. They run before the id is recorded,
  // so the flush below stores both or neither.
  onProductPurchased(purchase.productId);
  RecordGranted(purchase.transactionId);
  const StoreProduct* product = FindProduct(purchase.productId);
  CustomEventsController::ProductPurchased(product ? *product : StoreProduct{purchase.productId, "", 0, ""},
                                           purchase.transactionId);
  // The grant and its id reach the disk in one write before the store may forget the charge.
  if (!Game::Current().Prefs().Flush()) {
    Log::Error("Store: the grant of " + purchase.transactionId +
               " could not be saved; it stays pending and comes back at the next start");
    return;
  }
  if (service) service->Acknowledge(purchase.transactionId);
}

void IAPManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
  (void)productId;
  purchaseFinish();
  Log::Info(std::string("Purchase failed: ") + ReasonName(reason));
}

// Does nothing until the store has initialised. purchaseStart therefore runs only when a request
// really goes out, and purchaseFinish follows from a new grant or a failure.
void IAPManager::BuyThisProduct(const std::string& productId) {
  PurchaseService* service = Service();
  if (!initialized_ || !service) return;
  purchaseStart();
  service->Purchase(productId);
}

// The pointer leads into products_ and is valid only until the next OnInitialized replaces that
// list, so it should not be kept.
const StoreProduct* IAPManager::FindProduct(const std::string& productId) const {
  auto it = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == productId; });
  return it == products_.end() ? nullptr : &*it;
}

bool IAPManager::IsProductInitialized(const std::string& productId) const { return FindProduct(productId) != nullptr; }

std::string IAPManager::GetCurrencySymbolFromISOCode(const std::string& code) { return code == "USD" ? "$" : code; }

namespace {
// Whole cents, cut toward zero as a decimal price would be: 19.99 is 1999 cents although the
// double nearest 19.99 is a hair below it.
double WholeCents(double price) { return std::trunc(std::round(price * 1e6) / 1e4); }
}  // namespace

// Extra digits are cut, not rounded up: 19.999 becomes 1999.9 cents, then 1999, and prints as
// 19.99 with the locale's own decimal sign. A price that is not finite prints as zero.
std::string IAPManager::GetRoundedPrice(double localizedPrice) {
  const double cents = WholeCents(localizedPrice);
  // Held in the int range before the cast: a price is never near it, a damaged answer might be.
  const int whole = std::isfinite(cents) ? static_cast<int>(std::clamp(cents, -2e9, 2e9)) : 0;
  return Locale::Current().FormatGeneral(static_cast<float>(whole) / 100.0f);
}

std::string IAPManager::GetProductLocalizedPrice(const std::string& productId) const {
  const StoreProduct* product = FindProduct(productId);
  if (!product) return {};
  // The symbol or code goes directly before the number, with no space: a dollar price reads like
  // $19.99, and another currency shows its code, as in EUR19.99.
  return GetCurrencySymbolFromISOCode(product->currencyCode) + GetRoundedPrice(product->localizedPrice);
}

// Uses the same cut to whole cents as the label, so the amounts agree. Zero is also the answer for
// an unknown product, so check IsProductInitialized before taking it as a price.
float IAPManager::GetProductRawRoundedPrice(const std::string& productId) const {
  const StoreProduct* product = FindProduct(productId);
  if (!product) return 0;
  return static_cast<float>(WholeCents(product->localizedPrice) / 100.0);
}

std::string IAPManager::GetProductCurrencySymbol(const std::string& productId) const {
  const StoreProduct* product = FindProduct(productId);
  return product ? GetCurrencySymbolFromISOCode(product->currencyCode) : std::string();
}

}  // namespace pawlish
