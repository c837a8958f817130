#include "game/ui/UIManager.h"

#include "game/app/Game.h"
#include "game/level/GoalsView.h"
#include "game/level/LevelTimerView.h"
#include "game/level/PowerupView.h"
#include "game/level/VisitorsCounter.h"
#include "game/presentation/AudioManager.h"

namespace pawlish {

UIManager& UIManager::Instance() { return Game::Current().SceneSingleton<UIManager>(); }

void UIManager::Awake() {
  Node& node = GetNode();
  Node& blocker = node.AddChild("TouchBlocker");
  blocker.SetActive(false);
  touchBlocker = &blocker;
  audioManager = &node.AddChild("AudioManager").AddComponent<AudioManager>();
  Node& hud = node.AddChild("GameHUD");
  goalsView = &hud.AddChild("GoalsView").AddComponent<GoalsView>();
  visitorsCounter = &hud.AddChild("VisitorsCounter").AddComponent<VisitorsCounter>();
  levelTimer = &hud.AddChild("LevelTimer").AddComponent<LevelTimerView>();
  powerupView = &hud.AddChild("PowerupView").AddComponent<PowerupView>();
}

void UIManager::PlayAudio(SoundKey key) {
  if (audioManager) audioManager->PlayAudio(key);
}

}  // namespace pawlish
