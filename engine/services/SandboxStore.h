#pragma once
// The desktop's store: sells the catalogue's products in one region without contacting anyone.
// A purchase puts up a sheet that the game draws as the system's dialog and the player answers
// (buy, cancel, or a declined card for testing).  Charges are written to a ledger file before the
// game hears of them and stay pending there until acknowledged, so a purchase interrupted by a
// crash is delivered again at the next initialisation.  Answers come from a worker thread.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/PrefStore.h"
#include "engine/services/PurchaseService.h"
#include "engine/services/ServiceWorker.h"

namespace pawlish {

enum class StoreRegion { US, EU, JP };

// A product's price in every region, and its name on the sheet.
struct SandboxProduct {
  std::string title;
  double usd = 0, eur = 0, jpy = 0;
};
using SandboxCatalogue = std::map<std::string, SandboxProduct, std::less<>>;

struct SandboxStoreOptions {
  std::filesystem::path ledgerFile;  // empty: a ledger in memory only
  StoreRegion region = StoreRegion::US;
  int failFirstInitializations = 0;
  std::chrono::milliseconds latency{0};  // how long each answer takes, as a network would
  SandboxCatalogue catalogue;
  // When this run of the store began (ms since the epoch; 0: the system clock at its making).
  // With the ledger's counter it keeps transaction ids unique when the ledger is lost, and a
  // run on a fake clock numbers its transactions the same way every time.
  int64_t idStamp = 0;
};

class SandboxStore : public PurchaseService {
 public:
  enum class SheetChoice { Buy, Cancel, Decline };
  struct Sheet {
    std::string productId;
    std::string title;
    std::string price;
  };
  struct LedgerEntry {
    std::string transactionId;
    std::string productId;
    std::string state;  // "pending" or "acknowledged"
  };

  explicit SandboxStore(SandboxStoreOptions options);
  ~SandboxStore() override;
  SandboxStore(const SandboxStore&) = delete;
  SandboxStore& operator=(const SandboxStore&) = delete;

  void Initialize(std::vector<std::string> productIds, PurchaseListener listener) override;
  void Purchase(const std::string& productId) override;
  void Acknowledge(const std::string& transactionId) override;

  // The sheet waiting for the player, if any.
  std::optional<Sheet> CurrentSheet() const;
  // The player's answer to the sheet; false when none is up.
  bool Answer(SheetChoice choice);
  // Blocks until every request made so far has been answered.
  void Settle();
  std::vector<LedgerEntry> Ledger() const;

  // "ja-JP" → JP; the euro locales → EU; everything else US.  "US", "EU", "JP" (any case) name one.
  static StoreRegion RegionFromLocaleName(std::string_view localeName);
  static std::optional<StoreRegion> ParseRegion(std::string_view text);
  static const char* RegionName(StoreRegion region);
  // A JSON array of {"id", "title", "USD", "EUR", "JPY"}; unreadable entries are logged and skipped.
  static SandboxCatalogue ParseCatalogue(std::string_view json);
  // The product as the store sells it in `region`, with the store's price text.
  static StoreProduct Priced(const std::string& id, const SandboxProduct& product, StoreRegion region);

 private:
  void Post(std::function<void()> job) { worker_.Post(std::move(job)); }
  // Worker thread only.
  void DoInitialize(const std::vector<std::string>& ids);
  void DoCharge(const Sheet& sheet);
  std::string NewTransactionId();
  void PruneAcknowledged();
  std::vector<LedgerEntry> LedgerEntries() const;  // with mutex_ held

  SandboxStoreOptions options_;
  mutable std::mutex mutex_;  // the state below, shared by the game thread and the worker
  PurchaseListener listener_;
  bool initialized_ = false;
  int failuresLeft_ = 0;
  std::optional<Sheet> sheet_;
  PrefStore ledger_;
  ServiceWorker worker_;  // last: it stops before the state it uses goes
};

}  // namespace pawlish
