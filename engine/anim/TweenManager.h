#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

class CanvasGroup;
class Image;
class Node;
class Slider;
class Sprite;
class Text;
class TweenPool;

// Linear: straight to the middle point and on to the end, at an even speed.  Curve: a smooth
// arc that passes through the middle point halfway.
enum class PathType { Linear, Curve };

// The game's tweens, stepped once per frame.  Handles stay safe after a tween ends.
class TweenManager {
 public:
  static constexpr size_t TWEEN_CAPACITY = 1000;
  static constexpr size_t SEQUENCE_CAPACITY = 10;

  // Room for TWEEN_CAPACITY tweens and SEQUENCE_CAPACITY sequences is made up front; more still
  // works, it just allocates.
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Any float, read once at the start and written every step.
  Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

  // Node and widget tweens read their start when they start, target their node by default and
  // stop silently once the node or widget is destroyed.
  Tween Move(Node& node, Vec2 to, float duration);  // world position
  Tween LocalMove(Node& node, Vec2 to, float duration);
  Tween Scale(Node& node, Vec2 to, float duration);
  Tween Scale(Node& node, float to, float duration);
  // Local rotation in degrees, taken literally: 0 → 360 is one full turn.
  Tween Rotate(Node& node, float degrees, float duration);
  // A flight from where the node is when it starts, through `middle`, to `end` (world points).
  Tween Path(Node& node, Vec2 middle, Vec2 end, float duration, PathType type = PathType::Linear);
  Tween Fade(CanvasGroup& group, float alpha, float duration);
  // The alpha of the widget's colour.
  Tween Fade(Sprite& sprite, float alpha, float duration);
  Tween Fade(Image& image, float alpha, float duration);
  Tween Fade(Text& text, float alpha, float duration);
  Tween Fill(Image& image, float fillAmount, float duration);
  // Through Slider::SetValue, so listeners follow the value.
  Tween SliderValue(Slider& slider, float value, float duration);
  // From the current colour to `color` and back, without end (loops can be changed on the handle).
  Tween ColorBlink(Sprite& sprite, Color color, float duration);
  Tween ColorBlink(Image& image, Color color, float duration);
  Tween ColorBlink(Text& text, Color color, float duration);

  Sequence MakeSequence();

  // `dt` is the real frame time; tweens that keep to game time run at dt × timeScale.
  void Step(float dt, float timeScale = 1.f);
  // Returns how many tweens and sequences were killed.
  int KillByTarget(const void* target, bool complete = false);
  void KillAll();
  // Live tweens (those inside sequences included) and sequences.
  size_t ActiveCount() const;

 private:
  std::shared_ptr<TweenPool> pool_;
};

}  // namespace pawlish
