/*
 * Opens web addresses through the current game's UrlOpener; without a game or an opener it logs a
 * warning and returns false.
 */
#include "game/app/URLOpener.h"

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"
#include "game/base/Game.h"

namespace pawlish {

bool OpenExternalUrl(const std::string& url) {
  UrlOpener* opener = Game::HasCurrent() ? Game::Current().FindSingleton<UrlOpener>() : nullptr;
  if (!opener) {
    Log::Warning("url: no way to open \"" + url + "\" on this platform");
    return false;
  }
  return opener->Open(url);
}

bool URLOpener::OpenURL() { return OpenExternalUrl(url); }

}  // namespace pawlish
