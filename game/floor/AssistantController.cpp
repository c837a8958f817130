#include "game/floor/AssistantController.h"

#include <algorithm>

#include "game/floor/InteractableNode.h"
#include "game/level/GameManager.h"
#include "game/level/Invokation.h"

namespace pawlish {

void AssistantController::Setup(bool chargeUp) {
  boosted = chargeUp;
  currentSpeed = chargeUp ? boostedSpeed : normalSpeed;
}

void AssistantController::Move(InteractableNode& targetPoint) {
  if (!GameManager::Instance().InGame()) return;
  if (interactionQueue.size() >= MAX_QUEUED_INTERACTIONS) return;
  const Ref<InteractableNode> target(targetPoint);
  if (std::count(interactionQueue.begin(), interactionQueue.end(), target) >= MAX_QUEUED_PER_STATION) return;
  interactionQueue.push_back(target);
}

void AssistantController::RemoveFromInteractionQueue(InteractableNode& interactable) {
  std::erase(interactionQueue, Ref<InteractableNode>(interactable));
}

void AssistantController::Clear() {
  interactionQueue.clear();
  blocked = false;
  boosted = false;
  CancelEmotion();
}

void AssistantController::PlayEmotion(std::function<void()> actionAfter) {
  interactionQueue.clear();
  CancelEmotion();
  emotionEnd_ = std::move(actionAfter);
  emotionTimer_ = Invokation::InvokeAfter(EMOTION_SECONDS, [this] { EmotionEnded(); }, false);
}

void AssistantController::EmotionEnded() {
  Invokation::StopRoutine(emotionTimer_);
  emotionTimer_ = 0;
  // Taken first: the action may start another emotion or clear the assistant.
  auto action = std::move(emotionEnd_);
  emotionEnd_ = nullptr;
  if (action) action();
}

void AssistantController::CancelEmotion() {
  Invokation::StopRoutine(emotionTimer_);
  emotionTimer_ = 0;
  emotionEnd_ = nullptr;
}

}  // namespace pawlish
