/*
 * Holds what the stations share: tap reporting, durations, the queue badge and a timer fetched on
 * first use. A station that loads its own duration must do so after the Setup here, which leaves
 * currentDuration at 0.
 */
#include "game/floor/InteractableNode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/progress/GameDataManager.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

void InteractableNode::OnTap() {
  onTap(*this);
  PlaySound(SoundKey::StationsClick);
}

void InteractableNode::Setup(bool /*boostedTime*/) {
  cachedDuration = currentDuration;
  currentDuration = 0.0f;
}

void InteractableNode::SpeedUpByTutorial() {
  // The full length is saved before scaling: 4 seconds at a coefficient of 0.5 become 2, and
  // SetCachedDuration brings back 4.
  cachedDuration = currentDuration;
  currentDuration *= GameDataManager::Instance().gameData.GetTutorialServiceSpeedUpCoefficient();
  Log::Info(GetNode().Name() + " duration: " + std::to_string(currentDuration));
}

void InteractableNode::SetActive(bool value) {
  active = value;
  GetNode().SetActive(value);
}

TimedProcess& InteractableNode::Process() {
  if (!process_) process_ = TimedProcess::Of(GetNode());
  return *process_;
}

void InteractableNode::StopProcess() {
  if (process_) process_->StopTimer();
}

void InteractableNode::ClearNavigationMarks() {
  markerIndexes.clear();
  if (markerView) markerView->Setup(markerIndexes);
}

void InteractableNode::AddNavigationMarker(int markerIndex) {
  markerIndexes.push_back(markerIndex);
  if (markerView) markerView->Setup(markerIndexes);
}

}  // namespace pawlish
