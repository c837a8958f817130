/*
 * Forwards each event raised by the animator on the same node to every action bound under that
 * name; without an animator nothing is subscribed.
 */
#include "game/floor/AnimationConnector.h"

#include "engine/scene/Node.h"

namespace pawlish {

void AnimationConnector::Start() {
  if (auto* animator = GetNode().GetComponent<Animator>())
    eventSub_ = animator->onEvent.Subscribe([this](const std::string& name) { Relay(name); });
}

void AnimationConnector::Relay(const std::string& eventName) {
  for (auto& [name, action] : bindings_)
    if (name == eventName) action();
}

}  // namespace pawlish
