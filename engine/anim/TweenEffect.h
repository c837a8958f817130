#pragma once
#include <functional>
#include <utility>

#include "engine/scene/Geometry.h"

namespace pawlish {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// What a tween changes.  Begin reads the start value when the tween starts (after its delay);
// Apply writes the value for an eased progress t (outside [0, 1] for overshooting curves).
// Both return false once the target is gone, which stops the tween silently.
class TweenEffect {
 public:
  virtual ~TweenEffect() = default;
  virtual bool Begin() = 0;
  virtual bool Apply(float t) = 0;
};

// A property read and written through accessors.
template <class T>
class PropertyEffect final : public TweenEffect {
 public:
  using Getter = std::function<bool(T& out)>;
  using Setter = std::function<bool(const T& value)>;
  PropertyEffect(Getter get, Setter set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  bool Begin() override { return get_(from_); }
  // Not clamped: Back and Elastic curves overshoot on purpose.
  bool Apply(float t) override { return set_(TweenLerp(from_, to_, t)); }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_;
};

}  // namespace pawlish
