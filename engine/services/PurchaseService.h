#pragma once
// The platform's in-app purchase service: a catalogue of consumable products, purchases that the
// store charges and then holds pending until the game acknowledges that it has granted them.
// Every answer may arrive on a thread of the service; the listener hands it to the game loop.
#include <functional>
#include <string>
#include <vector>

namespace pawlish {

// One product as the store sells it, in the player's store region.
struct StoreProduct {
  std::string id;
  std::string currencyCode;  // ISO 4217: "USD", "EUR", "JPY"
  double localizedPrice = 0;
  std::string localizedPriceString;  // the store's own price text, e.g. "€4,99"
};

// A charged purchase: delivered until acknowledged, again after a restart if need be.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  UserCancelled,
  PaymentDeclined,
  Unknown,
};

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

// Answers of the service; each may be called on any thread.
struct PurchaseListener {
  // The products of the list the store knows, in the order asked; then every purchase still
  // pending from an earlier run is delivered again through onPurchased.
  std::function<void(std::vector<StoreProduct>)> onInitialized;
  std::function<void(InitializationFailureReason)> onInitializeFailed;
  std::function<void(StorePurchase)> onPurchased;
  std::function<void(std::string productId, PurchaseFailureReason)> onPurchaseFailed;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Starts (or, after a failure, restarts) the initialisation for these product identifiers.
  virtual void Initialize(std::vector<std::string> productIds, PurchaseListener listener) = 0;
  // Asks the store to sell one product; the answer is onPurchased or onPurchaseFailed.
  virtual void Purchase(const std::string& productId) = 0;
  // The game has granted this transaction and made the grant durable: the store forgets it.
  virtual void Acknowledge(const std::string& transactionId) = 0;
};

}  // namespace pawlish
