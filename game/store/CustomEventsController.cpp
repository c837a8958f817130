#include "game/store/CustomEventsController.h"

#include <string>

#include "engine/services/Analytics.h"
#include "game/base/Game.h"

namespace pawlish {

void CustomEventsController::LevelProgress(int level, bool win) {
  Analytics* analytics = Game::Current().FindSingleton<Analytics>();
  if (!analytics) return;
  analytics->SendEvent("Progress", {{"Level", std::to_string(level)}, {"Status", win ? "win" : "lose"}});
}

void CustomEventsController::RewardedAdFinish(const std::string& placement) {
  Analytics* analytics = Game::Current().FindSingleton<Analytics>();
  if (!analytics) return;
  analytics->SendEvent("RV_finish", {{"Placement", placement}});
}

}  // namespace pawlish
