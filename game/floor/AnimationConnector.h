#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Relays the marked frames of the animation on its own node to a view, by event name.
class AnimationConnector : public Component {
 public:
  void Start() override;

 protected:
  void Bind(std::string eventName, std::function<void()> action) { bindings_.emplace_back(std::move(eventName), std::move(action)); }

 private:
  void Relay(const std::string& eventName);

  std::vector<std::pair<std::string, std::function<void()>>> bindings_;
  Subscription eventSub_;
};

}  // namespace pawlish
