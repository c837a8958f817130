/*
 * Gives a graph point its position, taken from the location node or else from its own node, and
 * shows the frame sprite on that location by changing its alpha.
 */
#include "game/floor/PathPoint.h"

#include "engine/scene/Sprite.h"
#include "game/floor/DebugSettings.h"

namespace pawlish {

void PathPoint::Awake() {
  if (!locationObject) locationObject = &GetNode();
}

void PathPoint::Start() { DisplayFrame(DebugSettings::Instance().showNavigationFrames); }

Vec2 PathPoint::Position() const { return locationObject ? locationObject->Position() : GetNode().Position(); }

void PathPoint::DisplayFrame(bool value) {
  if (!locationObject) return;
  if (auto* frame = locationObject->GetComponent<Sprite>()) frame->color.a = value ? 1.0f : 0.0f;
}

}  // namespace pawlish
