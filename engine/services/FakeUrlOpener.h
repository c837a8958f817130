#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace pawlish {

// Remembers what it was asked to open; refuses what the desktop one refuses.
class FakeUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    if (!IsOpenable(url)) {
      Log::Warning("url: refused to open \"" + url + "\": only http and https addresses are opened");
      return false;
    }
    opened.push_back(url);
    return true;
  }

  std::vector<std::string> opened;
};

}  // namespace pawlish
