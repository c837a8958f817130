#pragma once
#include <string>
#include <vector>

#include "engine/services/PurchaseService.h"

namespace pawlish {

// Test double: records the requests and answers only when the test says so, on the test's thread.
class FakePurchaseService : public PurchaseService {
 public:
  std::vector<std::vector<std::string>> initializations;  // product lists asked for, in order
  std::vector<std::string> purchases;                      // product ids asked for
  std::vector<std::string> acknowledged;                   // transaction ids
  PurchaseListener listener;

  void Initialize(std::vector<std::string> productIds, PurchaseListener l) override {
    initializations.push_back(std::move(productIds));
    listener = std::move(l);
  }
  void Purchase(const std::string& productId) override { purchases.push_back(productId); }
  void Acknowledge(const std::string& transactionId) override { acknowledged.push_back(transactionId); }

  // Answers as the store would.
  void Initialized(std::vector<StoreProduct> products) { listener.onInitialized(std::move(products)); }
  void InitializeFailed(InitializationFailureReason reason) { listener.onInitializeFailed(reason); }
  void Purchased(StorePurchase purchase) { listener.onPurchased(std::move(purchase)); }
  void PurchaseFailed(const std::string& id, PurchaseFailureReason reason) { listener.onPurchaseFailed(id, reason); }
};

}  // namespace pawlish
