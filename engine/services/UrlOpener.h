#pragma once
// Opening a web page in the player's browser.
#include <string>
#include <string_view>

namespace pawlish {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Only http and https addresses of printable ASCII (no spaces, control characters or raw
  // non-ASCII bytes: those come percent-encoded); anything else (file:, javascript:, an
  // option-looking "-x") is refused before it reaches the platform.
  static bool IsOpenable(std::string_view url);

  // False, with the reason in the log, when the address is refused or the platform cannot open it.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace pawlish
