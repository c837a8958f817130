#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// Relays the marked frames of the animation on its own node to a view, by event name.
class AnimationConnector : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

 protected:
  void Bind(std::string eventName, std::function<void()> action) { bindings_.emplace_back(std::move(eventName), std::move(action)); }

 private:
  void Relay(const std::string& eventName);

  std::vector<std::pair<std::string, std::function<void()>>> bindings_;
  Ref<Animator> animator_;
  CallbackToken token_ = 0;
};

}  // namespace pawlish
