#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace pawlish {

// A button's way to a web page (the terms and privacy pages of the banner).
class URLOpener : public Component {
 public:
  // False when the game has no opener or the address is refused; the log says which.
  bool OpenURL();

  std::string url;
};

// Through the game's UrlOpener service.
bool OpenExternalUrl(const std::string& url);

}  // namespace pawlish
