/*
 * Opens web addresses through the current game's UrlOpener service and builds buttons that do so,
 * each keeping its address in a component on its own node.
 */
#include "game/ui/URLOpener.h"

#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "engine/services/UrlOpener.h"
#include "game/base/Game.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

bool OpenExternalUrl(const std::string& url) {
  // Without a current game or a registered service the opener stays null, and the call logs a
  // warning and returns false.
  UrlOpener* opener = Game::HasCurrent() ? Game::Current().FindSingleton<UrlOpener>() : nullptr;
  if (!opener) {
    Log::Warning("url: no way to open \"" + url + "\" on this platform");
    return false;
  }
  return opener->Open(url);
}

bool URLOpener::OpenURL() { return OpenExternalUrl(url); }

Button& MakeLinkButton(Node& parent, const std::string& name, const std::string& label, const std::string& url,
                       Vec2 size, Vec2 position) {
  Button& button = ui::MakeButton(parent, name, ui::UiArt("button_blue"), label, size, position, nullptr);
  URLOpener& opener = button.GetNode().AddComponent<URLOpener>();
  opener.url = url;
  // The address is read from the component at each click, so changing `url` later redirects the
  // button.
  button.onClick.Subscribe([&opener] { opener.OpenURL(); });
  return button;
}

}  // namespace pawlish
