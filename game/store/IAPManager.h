#pragma once
// The purchase front: sets up the platform's purchase service, starts purchases, answers price
// questions, and turns every charged purchase into exactly one grant.  A transaction is granted,
// its id recorded in the save, the save written to disk, and only then acknowledged to the store;
// a transaction the save already holds is acknowledged without a second grant.
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/services/PurchaseService.h"

namespace pawlish {

class IAPManager : public Component {
 public:
  // Preference key of the granted transaction ids (a JSON array, newest last).
  static constexpr const char* GRANTED_TRANSACTIONS = "grantedTransactions";
  static constexpr size_t KEPT_TRANSACTIONS = 200;
  // Seconds before the next initialisation after the n-th failure in a row: 1, 2, 4 … 60.
  static double RetryDelaySeconds(int failuresInARow);

  static IAPManager& Instance();

  bool Initialized() const { return initialized_; }
  // Starts an initialisation for these consumables unless one is running or done.
  void Init(const std::vector<std::string>& productIds);

  // The service's answers, on the game loop.
  void OnInitialized(std::vector<StoreProduct> products);
  void OnInitializeFailed(InitializationFailureReason reason);
  void ProcessPurchase(const StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);

  void BuyThisProduct(const std::string& productId);
  bool IsProductInitialized(const std::string& productId) const;
  static std::string GetCurrencySymbolFromISOCode(const std::string& code);
  static std::string GetRoundedPrice(double localizedPrice);
  // The price queries need an initialised product (IsProductInitialized); others read empty.
  std::string GetProductLocalizedPrice(const std::string& productId) const;
  float GetProductRawRoundedPrice(const std::string& productId) const;
  std::string GetProductCurrencySymbol(const std::string& productId) const;
  const StoreProduct* FindProduct(const std::string& productId) const;

  // Whether the save already holds this transaction's grant.
  static bool WasGranted(const std::string& transactionId);

  void Update(float dt) override;

  Callback<const std::string&> onProductPurchased;
  Callback<> purchaseStart;
  Callback<> purchaseFinish;
  Callback<> onInitialized;

 private:
  static PurchaseService* Service();
  static void RecordGranted(const std::string& transactionId);

  bool initialized_ = false;
  bool initializing_ = false;
  int failuresInARow_ = 0;
  bool retryDue_ = false;
  double retryIn_ = 0;  // seconds of frames until the next attempt
  std::vector<std::string> productIds_;
  std::vector<StoreProduct> products_;
};

}  // namespace pawlish
