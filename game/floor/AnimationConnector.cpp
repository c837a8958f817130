#include "game/floor/AnimationConnector.h"

#include "engine/scene/Node.h"

namespace pawlish {

void AnimationConnector::Start() {
  animator_ = GetNode().GetComponent<Animator>();
  if (animator_) token_ = animator_->onEvent.Subscribe([this](const std::string& name) { Relay(name); });
}

void AnimationConnector::OnDestroy() {
  if (animator_) animator_->onEvent.Unsubscribe(token_);
}

void AnimationConnector::Relay(const std::string& eventName) {
  for (auto& [name, action] : bindings_)
    if (name == eventName) action();
}

}  // namespace pawlish
