#pragma once
#include <string>

#include "engine/services/UrlOpener.h"

namespace pawlish {

// Opens the address in a new tab, without handing it the page.
class BrowserUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace pawlish
