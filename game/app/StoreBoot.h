#pragma once
// The desktop's sandbox store, set up from the authored catalogue and the environment:
//   PAWLISH_STORE_REGION=US|EU|JP   the store's region (default: from the locale)
//   PAWLISH_STORE_FAIL_INIT=N       the first N initialisations fail
#include <chrono>

namespace pawlish {

class Game;
class SandboxStore;

// Installs the store as the game's purchase service, its ledger in the game's data folder.
SandboxStore& InstallSandboxStore(Game& game, std::chrono::milliseconds latency);

}  // namespace pawlish
