#include "game/store/AppEventsInitialization.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "engine/services/AppEvents.h"
#include "game/base/Game.h"

namespace pawlish {

namespace {
AppEvents* Service() { return Game::HasCurrent() ? Game::Current().FindSingleton<AppEvents>() : nullptr; }
}  // namespace

void AppEventsInitialization::Awake() {
  Game& game = Game::Current();
  game.GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
  AppEvents* events = Service();
  if (!events) return;  // a build without the social network
  MainThreadQueue* queue = &game.Queue();
  // The answer may come on the service's thread and after this component has gone.
  events->Initialize([queue, self = Ref<AppEventsInitialization>(this)] {
    queue->Post([self] {
      if (self) self->OnAppEventsInit();
    });
  });
}

void AppEventsInitialization::OnAppEventsInit() {
  AppEvents* events = Service();
  if (events && events->IsInitialized()) events->ActivateApp();
}

void AppEventsInitialization::OnApplicationPause(bool paused) {
  // The window's first focus comes without a pause before it: that start is counted already.
  if (std::exchange(paused_, paused) == paused || paused) return;
  AppEvents* events = Service();
  if (events && events->IsInitialized()) events->ActivateApp();
}

}  // namespace pawlish
