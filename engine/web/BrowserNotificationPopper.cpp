/*
 * Passes permission requests and notifications on to the page's JavaScript, where a missing API, a
 * missing permission or an exception means that nothing is shown.
 */
#include "engine/web/BrowserNotificationPopper.h"

#include <emscripten.h>

namespace pawlish {
namespace {

// Asks only while the permission is still "default"; an answer already given, either way, is left
// alone.
EM_JS(void, RequestPermission, (), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
  try {
    Notification.requestPermission();
  } catch (e) {
  }
});

EM_JS(int, ShowNotification, (const char* title, const char* text), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
  try {
    new Notification(UTF8ToString(title), {body: UTF8ToString(text)});
    return 1;
  } catch (e) {
    // Some mobile browsers throw from this constructor even with permission granted.
    return 0;
  }
});

}  // namespace

void BrowserNotificationPopper::AskPermission() { RequestPermission(); }

bool BrowserNotificationPopper::Show(const std::string&, const std::string& title, const std::string& text) {
  return ShowNotification(title.c_str(), text.c_str()) != 0;
}

}  // namespace pawlish
