/*
 * Opens the configured store link and returns false, with a warning in the log, when the
 * configuration leaves it empty.
 */
#include "game/ui/PlayStoreOpener.h"

#include "engine/core/Log.h"
#include "game/ui/URLOpener.h"
#include "game/progress/GameDataManager.h"

namespace pawlish {

bool PlayStoreOpener::OpenPlayStore() {
  const std::string& link = GameDataManager::Instance().gameData.GetPlayStoreLink();
  if (link.empty()) {
    Log::Warning("url: the configuration has no playStoreLink");
    return false;
  }
  return OpenExternalUrl(link);
}

}  // namespace pawlish
