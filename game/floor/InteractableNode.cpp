#include "game/floor/InteractableNode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/progress/GameDataManager.h"
#include "game/ui/UIManager.h"

namespace pawlish {

void InteractableNode::OnTap() {
  onTap(*this);
  UIManager::Instance().PlayAudio(SoundKey::StationsClick);
}

void InteractableNode::Setup(bool /*boostedTime*/) {
  cachedDuration = currentDuration;
  currentDuration = 0.0f;
}

void InteractableNode::SpeedUpByTutorial() {
  cachedDuration = currentDuration;
  currentDuration *= GameDataManager::Instance().gameData.GetTutorialServiceSpeedUpCoefficient();
  Log::Info(GetNode().Name() + " duration: " + std::to_string(currentDuration));
}

}  // namespace pawlish
