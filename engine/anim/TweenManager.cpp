#include "engine/anim/TweenManager.h"

#include "engine/anim/TweenEffect.h"
#include "engine/anim/TweenPool.h"

namespace pawlish {

TweenManager::TweenManager() : pool_(std::make_shared<TweenPool>(TWEEN_CAPACITY, SEQUENCE_CAPACITY)) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  auto effect = std::make_unique<PropertyEffect<float>>(
      [getter = std::move(getter)](float& out) {
        out = getter();
        return true;
      },
      [setter = std::move(setter)](const float& v) {
        setter(v);
        return true;
      },
      to);
  return pool_->CreateTween(std::move(effect), duration, nullptr);
}

Sequence TweenManager::MakeSequence() { return pool_->CreateSequence(); }

void TweenManager::Step(float dt, float timeScale) { pool_->Step(dt, timeScale); }

int TweenManager::KillByTarget(const void* target, bool complete) { return pool_->KillByTarget(target, complete); }

void TweenManager::KillAll() { pool_->KillAll(); }

size_t TweenManager::ActiveCount() const { return pool_->ActiveCount(); }

}  // namespace pawlish
