/*
 * Moves the drawing of the assistant beside a station while its node keeps to the stand point.
 * Each LateUpdate asks TargetOffset for the goal, eases offset_ towards it and gives the result to
 * the Figure and Hands children, so both shift together.
 */
#include "game/presentation/AssistantWorkSpot.h"

#include <algorithm>

#include "game/base/Game.h"
#include "game/floor/AssistantController.h"
#include "game/floor/AssistantFigure.h"
#include "game/floor/InteractableNode.h"

namespace pawlish {

AssistantWorkSpot& AssistantWorkSpot::Add(AssistantController& assistant) {
  AssistantWorkSpot& spot = assistant.GetNode().AddComponent<AssistantWorkSpot>();
  spot.assistant = assistant;
  return spot;
}

Vec2 AssistantWorkSpot::TargetOffset() const {
  if (!assistant) return {};
  const AssistantController& a = *assistant;
  if (!a.moving || a.visitQueue.empty()) {
    const auto* station = dynamic_cast<const InteractableNode*>(a.currentPoint.Get());
    return station ? station->besideOffset : Vec2{};
  }
  // Walking the last stretch into a station: the step aside starts a unit before the stand.
  const auto* station = dynamic_cast<const InteractableNode*>(a.visitQueue.back().Get());
  // With further visits queued the drawing stays on the path.
  if (!station || a.visitQueue.size() != 1) return {};
  const float left = Vec2::Distance(a.GetNode().Position(), station->Position());
  // At a distance of 0.25 the factor is 0.75; from 1 unit outwards it is 0.
  return station->besideOffset * std::clamp(1.f - left, 0.f, 1.f);
}

void AssistantWorkSpot::LateUpdate(float dt) {
  if (Game::CurrentPaused()) return;
  const Vec2 target = TargetOffset();
  // Once there, turn to the station beside it.
  const bool standing = assistant && !assistant->moving && target.x != 0.f;
  // Turns once on arrival; facing_ prevents a repeat until the assistant no longer stands there.
  // An offset to +x puts the station at -x, hence the minus sign.
  if (standing && !facing_)
    if (AssistantFigure* figure = assistant->AppearanceView()) figure->TurnInDirection({-target.x, 0.f});
  facing_ = standing;
  // A frame of 0.02 s closes a fifth of the gap; the cap at 1 stops frames over 0.1 s from
  // overshooting.
  offset_ = offset_ + (target - offset_) * std::min(1.f, dt * FOLLOW_RATE);
  Node& node = GetNode();
  for (const char* part : {"Figure", "Hands"})
    if (Node* child = node.Find(part)) child->SetLocalPosition(offset_);
}

}  // namespace pawlish
