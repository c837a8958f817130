/*
 * Checks an address with IsOpenable and only then hands it to the browser's window.open, logging a
 * warning when either step fails.
 */
#include "engine/web/BrowserUrlOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

EM_JS(int, OpenInNewTab, (const char* url), {
  try {
    window.open(UTF8ToString(url), '_blank', 'noopener');  // null with noopener, even when opened
    // The null return tells nothing, so 1 means only that no exception was thrown.
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

bool BrowserUrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Warning("url: refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  if (OpenInNewTab(url.c_str()) == 0) {
    Log::Warning("url: the browser would not open " + url);
    return false;
  }
  return true;
}

}  // namespace pawlish
