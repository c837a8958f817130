#pragma once
// The social network's app-event logger: set up once, then told of every activation of the app
// (a start, a return from the background), which its dashboards count as sessions.
#include <functional>

namespace pawlish {

class AppEvents {
 public:
  virtual ~AppEvents() = default;
  // Starts the set-up; `onDone` runs when it has finished, well or not (IsInitialized tells),
  // possibly on a thread of the service.
  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual bool IsInitialized() const = 0;
  // One activation of the app; fire-and-forget.  Ignored before a successful set-up.
  virtual void ActivateApp() = 0;
};

}  // namespace pawlish
