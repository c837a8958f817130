#pragma once
#include "engine/scene/Component.h"

namespace pawlish {

// Made when the app starts: fixes the frame rate and sets up the social network's app-event
// logger, which then hears of the start and of every return from the background.
class AppEventsInitialization : public Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  void Awake() override;
  // The logger's set-up has finished, on the game loop.
  void OnAppEventsInit();
  // The app went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

 private:
  bool paused_ = false;
};

}  // namespace pawlish
