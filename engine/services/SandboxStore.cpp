/*
 * Simulates a shop whose requests become jobs on one worker, which run in the order made and
 * answer through the listener. Purchase puts up a sheet, Answer takes it down, and a Buy goes on
 * to DoCharge, which writes a pending ledger entry before reporting the purchase. Acknowledge
 * marks that entry, and DoInitialize delivers again whatever is still pending. The game thread and
 * the worker share the listener, sheet and ledger under mutex_, which is released before the
 * listener is called.
 */
#include "engine/services/SandboxStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/io/ContentReader.h"
#include "engine/io/JsonRecord.h"

namespace pawlish {

namespace {

// The counter lives in the same ledger as the entries, which are keyed by transaction id.
// LedgerEntries passes over values that are not JSON objects.
constexpr const char* NEXT_TRANSACTION = "nextTransaction";
constexpr const char* PENDING = "pending";
constexpr const char* ACKNOWLEDGED = "acknowledged";
// Acknowledged entries kept for the record; pending ones are never dropped.
constexpr size_t KEPT_ACKNOWLEDGED = 100;

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char may hold for non-ASCII bytes.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The order is the counter value the charge took, so entries can be sorted by charge without
// relying on the order of the ledger's keys.
Json EntryJson(const std::string& productId, const char* state, long long order) {
  return Json{{"product", productId}, {"state", state}, {"order", order}};
}

}  // namespace

// The later initialisers read options_, not the parameter, which has been moved from by then;
// options_ must therefore stay declared before them.
SandboxStore::SandboxStore(SandboxStoreOptions options)
    : options_(std::move(options)),
      failuresLeft_(options_.failFirstInitializations),
      ledger_(options_.ledgerFile),
      worker_(options_.latency) {
  if (!ledger_.Load()) Log::Error("Store: the ledger could not be read; pending purchases of earlier runs are lost");
  if (options_.idStamp == 0)
    options_.idStamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

SandboxStore::~SandboxStore() = default;

void SandboxStore::Settle() { worker_.Settle(); }

void SandboxStore::Initialize(std::vector<std::string> productIds, PurchaseListener listener) {
  {
    std::lock_guard lock(mutex_);
    // Stored at once, not in the job, so jobs already queued also answer to the new listener when
    // they run.
    listener_ = std::move(listener);
  }
  Post([this, ids = std::move(productIds)] { DoInitialize(ids); });
}

void SandboxStore::DoInitialize(const std::vector<std::string>& ids) {
  std::unique_lock lock(mutex_);
  PurchaseListener listener = listener_;
  // With failFirstInitializations at 2, the first two calls fail here and the third goes on to the
  // catalogue.
  if (failuresLeft_ > 0) {
    --failuresLeft_;
    lock.unlock();
    if (listener.onInitializeFailed) listener.onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  std::vector<StoreProduct> products;
  for (const std::string& id : ids) {
    auto it = options_.catalogue.find(id);
    if (it == options_.catalogue.end()) {
      Log::Warning("Store: no product \"" + id + "\" in the catalogue");
      continue;
    }
    products.push_back(Priced(id, it->second, options_.region));
  }
  // Unknown ids alone are a failure, but a partly known list succeeds with the rest, and an empty
  // request succeeds with no products.
  if (!ids.empty() && products.empty()) {
    lock.unlock();
    if (listener.onInitializeFailed) listener.onInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  initialized_ = true;
  // In the order they were charged.
  std::vector<std::pair<long long, StorePurchase>> pending;
  for (const LedgerEntry& entry : LedgerEntries())
    if (entry.state == PENDING) {
      auto json = ParseJson(ledger_.GetString(entry.transactionId));
      pending.push_back({json ? json->value("order", 0LL) : 0LL, {entry.productId, entry.transactionId}});
    }
  // Sorted by number because as text a transaction ending in 10 would come before one ending in 9.
  std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The mutex is not recursive, so it must be free before the listener runs: a listener that calls
  // Ledger or CurrentSheet would otherwise block itself.
  lock.unlock();
  // The products go out before any old purchase, so the listener knows them when a pending
  // transaction arrives.
  if (listener.onInitialized) listener.onInitialized(std::move(products));
  for (auto& [order, purchase] : pending) {
    Log::Info("Store: delivering the pending transaction " + purchase.transactionId + " again");
    if (listener.onPurchased) listener.onPurchased(purchase);
  }
}

// The checks run on the worker, so a purchase requested right after Initialize is judged after
// that job has finished. Success calls nothing yet: the sheet stays up until Answer.
void SandboxStore::Purchase(const std::string& productId) {
  Post([this, productId] {
    std::unique_lock lock(mutex_);
    PurchaseListener listener = listener_;
    std::optional<PurchaseFailureReason> failure;
    auto it = options_.catalogue.find(productId);
    if (!initialized_)
      failure = PurchaseFailureReason::PurchasingUnavailable;
    else if (sheet_)
      failure = PurchaseFailureReason::ExistingPurchasePending;
    else if (it == options_.catalogue.end())
      failure = PurchaseFailureReason::ProductUnavailable;
    if (failure) {
      lock.unlock();
      if (listener.onPurchaseFailed) listener.onPurchaseFailed(productId, *failure);
      return;
    }
    // The lookup result is used only here, after the failure chain has ruled out an id that is not
    // in the catalogue.
    sheet_ = Sheet{productId, it->second.title, Priced(productId, it->second, options_.region).localizedPriceString};
  });
}

std::optional<SandboxStore::Sheet> SandboxStore::CurrentSheet() const {
  std::lock_guard lock(mutex_);
  return sheet_;
}

// Takes the sheet down on the caller's thread, before the outcome is worked out, so a second click
// finds no sheet, gets false and cannot charge twice.
bool SandboxStore::Answer(SheetChoice choice) {
  Sheet sheet;
  {
    std::lock_guard lock(mutex_);
    if (!sheet_) return false;
    sheet = *sheet_;
    sheet_.reset();
  }
  Post([this, sheet, choice] {
    PurchaseListener listener;
    {
      std::lock_guard lock(mutex_);
      listener = listener_;
    }
    // DoCharge locks mutex_ itself, which is why the lock for copying the listener ends above.
    if (choice == SheetChoice::Buy) return DoCharge(sheet);
    const auto reason = choice == SheetChoice::Cancel ? PurchaseFailureReason::UserCancelled
                                                      : PurchaseFailureReason::PaymentDeclined;
    if (listener.onPurchaseFailed) listener.onPurchaseFailed(sheet.productId, reason);
  });
  return true;
}

// Needs mutex_ held. With a stamp of 1000 and the counter at 7 it returns "sandbox-1000-7" and
// leaves the counter at 8.
std::string SandboxStore::NewTransactionId() {
  // The run's start keeps ids unique when the ledger is lost; the counter orders them.
  const long long n = ledger_.GetInt(NEXT_TRANSACTION, 1);
  ledger_.SetInt(NEXT_TRANSACTION, static_cast<int>(n + 1));
  return "sandbox-" + std::to_string(options_.idStamp) + "-" + std::to_string(n);
}

void SandboxStore::DoCharge(const Sheet& sheet) {
  std::unique_lock lock(mutex_);
  PurchaseListener listener = listener_;
  // Read before NewTransactionId advances the counter, so the order equals the number at the end
  // of the id.
  const long long order = ledger_.GetInt(NEXT_TRANSACTION, 1);
  const std::string id = NewTransactionId();
  ledger_.SetString(id, EntryJson(sheet.productId, PENDING, order).dump());
  // The charge counts only once it is on disk: otherwise the player is told it failed.
  if (!ledger_.Flush()) {
    // Only the entry is taken back. The counter keeps its new value, so the failed charge's number
    // is not used again in this run.
    ledger_.DeleteKey(id);
    lock.unlock();
    Log::Error("Store: the charge for " + sheet.productId + " could not be recorded; nothing was charged");
    if (listener.onPurchaseFailed) listener.onPurchaseFailed(sheet.productId, PurchaseFailureReason::Unknown);
    return;
  }
  lock.unlock();
  if (listener.onPurchased) listener.onPurchased({sheet.productId, id});
}

void SandboxStore::Acknowledge(const std::string& transactionId) {
  Post([this, transactionId] {
    std::lock_guard lock(mutex_);
    auto json = ParseJson(ledger_.GetString(transactionId));
    if (!json || !json->is_object()) {
      Log::Warning("Store: acknowledged an unknown transaction " + transactionId);
      return;
    }
    // A repeated acknowledgement ends here without another write to disk.
    if (json->value("state", "") == ACKNOWLEDGED) return;
    (*json)["state"] = ACKNOWLEDGED;
    ledger_.SetString(transactionId, json->dump());
    // Pruning before the flush lets one write carry both the new state and the deletions.
    PruneAcknowledged();
    // A failed write leaves it pending: it is delivered again and acknowledged without a grant.
    if (!ledger_.Flush()) Log::Error("Store: could not record the acknowledgement of " + transactionId);
  });
}

// Needs mutex_ held, as LedgerEntries does not lock.
void SandboxStore::PruneAcknowledged() {
  std::vector<std::pair<long long, std::string>> done;
  for (const LedgerEntry& entry : LedgerEntries())
    if (entry.state == ACKNOWLEDGED) {
      auto json = ParseJson(ledger_.GetString(entry.transactionId));
      done.push_back({json ? json->value("order", 0LL) : 0LL, entry.transactionId});
    }
  if (done.size() <= KEPT_ACKNOWLEDGED) return;
  std::sort(done.begin(), done.end());
  // The lowest orders go first: with 103 acknowledged entries, i runs from 0 to 2 and the three
  // oldest are deleted.
  for (size_t i = 0; i + KEPT_ACKNOWLEDGED < done.size(); ++i) ledger_.DeleteKey(done[i].second);
}

std::vector<SandboxStore::LedgerEntry> SandboxStore::Ledger() const {
  std::lock_guard lock(mutex_);
  return LedgerEntries();
}

std::vector<SandboxStore::LedgerEntry> SandboxStore::LedgerEntries() const {
  std::vector<LedgerEntry> out;
  for (const std::string& key : ledger_.Keys()) {
    auto json = ParseJson(ledger_.GetString(key));
    if (!json || !json->is_object()) continue;
    out.push_back({key, json->value("product", ""), json->value("state", "")});
  }
  return out;
}

// A bare region name is tried first; otherwise the first two letters decide. "de-DE" is no region
// name, gives "DE" and so EU, while an empty name falls through to US.
StoreRegion SandboxStore::RegionFromLocaleName(std::string_view name) {
  if (auto region = ParseRegion(name)) return *region;
  const std::string lang = Upper(name.substr(0, 2));
  if (lang == "JA") return StoreRegion::JP;
  if (lang == "FR" || lang == "DE" || lang == "ES" || lang == "IT" || lang == "NL" || lang == "PT" || lang == "FI")
    return StoreRegion::EU;
  return StoreRegion::US;
}

std::optional<StoreRegion> SandboxStore::ParseRegion(std::string_view text) {
  const std::string up = Upper(text);
  if (up == "US") return StoreRegion::US;
  if (up == "EU") return StoreRegion::EU;
  if (up == "JP") return StoreRegion::JP;
  return std::nullopt;
}

const char* SandboxStore::RegionName(StoreRegion region) {
  switch (region) {
    case StoreRegion::EU: return "EU";
    case StoreRegion::JP: return "JP";
    case StoreRegion::US: break;
  }
  return "US";
}

SandboxCatalogue SandboxStore::ParseCatalogue(std::string_view text) {
  SandboxCatalogue out;
  auto json = ParseJson(std::string(text));
  if (!json || !json->is_array()) {
    Log::Error("Store: the catalogue is not a JSON array; the store sells nothing");
    return out;
  }
  for (const Json& entry : *json) {
    // The object test must come first, since the JSON library throws when value() is called on
    // anything else. A missing price becomes null, which is not a number, so the entry is skipped.
    const bool ok = entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
                    entry.value("USD", Json()).is_number() && entry.value("EUR", Json()).is_number() &&
                    entry.value("JPY", Json()).is_number();
    if (!ok) {
      Log::Warning("Store: skipped a catalogue entry without an id and three prices: " + entry.dump());
      continue;
    }
    // When an id appears twice, the later entry replaces the earlier one.
    out[entry["id"].get<std::string>()] = {entry.value("title", entry["id"].get<std::string>()),
                                           entry["USD"].get<double>(), entry["EUR"].get<double>(),
                                           entry["JPY"].get<double>()};
  }
  return out;
}

StoreProduct SandboxStore::Priced(const std::string& id, const SandboxProduct& product, StoreRegion region) {
  StoreProduct out;
  out.id = id;
  char text[48];
  switch (region) {
    case StoreRegion::US:
      out.currencyCode = "USD";
      out.localizedPrice = product.usd;
      std::snprintf(text, sizeof text, "$%.2f", product.usd);
      break;
    case StoreRegion::EU: {
      out.currencyCode = "EUR";
      out.localizedPrice = product.eur;
      std::snprintf(text, sizeof text, "%.2f EUR", product.eur);
      // Turns the decimal point into a comma: 4.99 is printed as "4.99 EUR" and becomes "4,99
      // EUR". localizedPrice keeps the plain number.
      for (char* c = text; *c; ++c)
        if (*c == '.') *c = ',';
      break;
    }
    case StoreRegion::JP:
      out.currencyCode = "JPY";
      // Rounded before printing so that number and text agree: 480.4 gives 480 and "JPY 480".
      out.localizedPrice = std::round(product.jpy);
      std::snprintf(text, sizeof text, "JPY %.0f", out.localizedPrice);
      break;
  }
  out.localizedPriceString = text;
  return out;
}

}  // namespace pawlish
