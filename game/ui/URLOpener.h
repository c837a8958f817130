#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// The pages the consent banner and the settings link to.
inline constexpr const char* TERMS_URL = "https://pawlish.example.com/terms";
inline constexpr const char* PRIVACY_URL = "https://pawlish.example.com/privacy";

// A button's way to a web page (the terms and privacy pages).
class URLOpener : public Component {
 public:
  // False when the game has no opener or the address is refused; the log says which.
  bool OpenURL();

  std::string url;
};

// Through the game's UrlOpener service.
bool OpenExternalUrl(const std::string& url);

class Button;
class Node;

// A blue button whose URLOpener opens `url`.
Button& MakeLinkButton(Node& parent, const std::string& name, const std::string& label, const std::string& url,
                       Vec2 size, Vec2 position);

}  // namespace pawlish
