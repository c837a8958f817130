/*
 * Fills the sandbox store's options from the game, the locale, the environment and the catalogue
 * file, then registers the store with the Game. Bad environment values are logged and leave the
 * earlier setting in place.
 */
#include "game/app/StoreBoot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>

#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/services/SandboxStore.h"
#include "game/base/Game.h"

namespace pawlish {

SandboxStore& InstallSandboxStore(Game& game, std::chrono::milliseconds latency) {
  SandboxStoreOptions options;
  if (!game.Options().dataDir.empty()) options.ledgerFile = game.Options().dataDir / "store-ledger.json";
  options.latency = latency;
  options.idStamp = game.Clock().Now().Milliseconds();
  options.region = SandboxStore::RegionFromLocaleName(Locale::Current().Name());
  // Read after the locale's region, so that it overrides it; an empty variable counts as unset.
  if (const char* region = std::getenv("PAWLISH_STORE_REGION"); region && *region) {
    if (auto parsed = SandboxStore::ParseRegion(region))
      options.region = *parsed;
    else
      Log::Warning(std::string("PAWLISH_STORE_REGION: \"") + region + "\" is not US, EU or JP; using " +
                   SandboxStore::RegionName(options.region));
  }
  if (const char* fail = std::getenv("PAWLISH_STORE_FAIL_INIT"); fail && *fail) {
    char* end = nullptr;
    const long n = std::strtol(fail, &end, 10);
    // The whole text must be a number in range: "3" gives 3, while "3x" stops at the x and is
    // ignored, as is "1001".
    if (*end == '\0' && n >= 0 && n <= 1000)
      options.failFirstInitializations = static_cast<int>(n);
    else
      Log::Warning(std::string("PAWLISH_STORE_FAIL_INIT: \"") + fail + "\" is not a count from 0 to 1000; ignored");
  }
  std::ifstream in(game.ContentPath("store/sandbox_catalogue.json"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  options.catalogue = SandboxStore::ParseCatalogue(text.str());
  auto store = std::make_unique<SandboxStore>(std::move(options));
  // Taken before the move empties the pointer; the Game then owns the object.
  SandboxStore& made = *store;
  // Registered under PurchaseService, so it is found by that type and not as SandboxStore.
  game.Emplace<PurchaseService>(std::move(store));
  return made;
}

}  // namespace pawlish
