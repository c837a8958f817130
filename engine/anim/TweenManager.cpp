/*
 * Turns requests such as moving a node or fading a widget into TweenEffect objects and hands them
 * to the shared TweenPool, which does the timing. Most requests go through ObjectTween, which
 * pairs a getter and a setter with a Ref to the object; paths have their own effect because they
 * need a middle point. Nothing is read or written when a tween is made: the pool calls Begin and
 * Apply during stepping, so setters chained onto the returned handle still take effect.
 */
#include "engine/anim/TweenManager.h"

#include "engine/anim/TweenEffect.h"
#include "engine/anim/TweenPool.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

namespace pawlish {
namespace {

// A property of a scene object, reached through a Ref so a destroyed object ends the tween.
template <class T, class V, class Get, class Set>
Tween ObjectTween(TweenPool& pool, T& object, const void* target, V to, float duration, Get get, Set set) {
  // Both lambdas look the Ref up on each call. A false result makes the pool drop the tween
  // without running onComplete.
  Ref<T> ref(object);
  auto effect = std::make_unique<PropertyEffect<V>>(
      [ref, get](V& out) {
        T* o = ref.Get();
        if (o) out = get(*o);
        return o != nullptr;
      },
      [ref, set](const V& value) {
        T* o = ref.Get();
        if (o) set(*o, value);
        return o != nullptr;
      },
      to);
  return pool.CreateTween(std::move(effect), duration, target);
}

// Widgets with a `color` field: Sprite, Image, Text.
template <class W>
Tween ColorAlphaTween(TweenPool& pool, W& widget, float alpha, float duration) {
  // Writes the alpha alone, so red, green and blue can be changed by other code while the fade
  // runs.
  return ObjectTween(
      pool, widget, &widget.GetNode(), alpha, duration, [](W& w) { return w.color.a; },
      [](W& w, float v) { w.color.a = v; });
}

template <class W>
Tween ColorBlinkTween(TweenPool& pool, W& widget, Color color, float duration) {
  // Odd loops lead back to the colour read at the start. A plain kill leaves the widget at
  // whatever colour it had reached, while a completing kill ends at full progress, on `color`.
  return ObjectTween(
             pool, widget, &widget.GetNode(), color, duration, [](W& w) { return w.color; },
             [](W& w, Color v) { w.color = v; })
      .SetLoops(-1, LoopType::Yoyo);
}

// Moves a node through a middle point to an end point. The start is read in Begin, so the leg
// lengths and the curve depend on where the node stands once the delay is over.
class PathEffect final : public TweenEffect {
 public:
  PathEffect(Node& node, Vec2 middle, Vec2 end, PathType type) : node_(node), middle_(middle), end_(end), type_(type) {}

  bool Begin() override {
    Node* n = node_.Get();
    if (n) start_ = n->Position();
    return n != nullptr;
  }

  bool Apply(float t) override {
    Node* n = node_.Get();
    if (n) n->SetPosition(type_ == PathType::Linear ? OnLines(t) : OnCurve(t));
    return n != nullptr;
  }

 private:
  // Even speed over both legs; eases that overshoot run on past the ends along the legs.
  Vec2 OnLines(float t) const {
    // With legs of length 3 and 1, t = 0.5 gives along = 2, two thirds down the first leg, and t =
    // 0.9 gives 3.6, which is 0.6 of the second.
    const float first = Vec2::Distance(start_, middle_), second = Vec2::Distance(middle_, end_);
    const float along = t * (first + second);
    // The length checks prevent division by zero: a node already at the middle goes straight to
    // the second leg, and with both legs empty the result is the end point.
    if (along <= first && first > 0.f) return Vec2::Lerp(start_, middle_, along / first);
    if (second > 0.f) return Vec2::Lerp(middle_, end_, (along - first) / second);
    return end_;
  }
  // Quadratic Bezier whose control point is placed so the curve meets `middle_` at t = 0.5.
  Vec2 OnCurve(float t) const {
    // At t = 0.5 the curve is a quarter start, half control and a quarter end. For x values 0, 3
    // and 4 the control is 6 - 2 = 4, and 0 + 2 + 1 gives back 3.
    const Vec2 control = middle_ * 2.f - (start_ + end_) * 0.5f;
    const float u = 1.f - t;
    return start_ * (u * u) + control * (2.f * u * t) + end_ * (t * t);
  }

  Ref<Node> node_;
  Vec2 start_, middle_, end_;
  PathType type_;
};

}  // namespace

// The pool must be owned by a shared_ptr, because it gives handles a weak pointer to itself; they
// expire when the manager goes.
TweenManager::TweenManager() : pool_(std::make_shared<TweenPool>(TWEEN_CAPACITY, SEQUENCE_CAPACITY)) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  // These accessors report success unconditionally, so the tween cannot notice that its object is
  // gone. The caller must kill it before anything the accessors refer to is destroyed. With a null
  // target, KillByTarget cannot find it until SetTarget gives it a key.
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

Tween TweenManager::Move(Node& node, Vec2 to, float duration) {
  return ObjectTween(
      *pool_, node, &node, to, duration, [](Node& n) { return n.Position(); }, [](Node& n, Vec2 v) { n.SetPosition(v); });
}

Tween TweenManager::LocalMove(Node& node, Vec2 to, float duration) {
  return ObjectTween(
      *pool_, node, &node, to, duration, [](Node& n) { return n.LocalPosition(); },
      [](Node& n, Vec2 v) { n.SetLocalPosition(v); });
}

Tween TweenManager::Scale(Node& node, Vec2 to, float duration) {
  return ObjectTween(
      *pool_, node, &node, to, duration, [](Node& n) { return n.LocalScale(); }, [](Node& n, Vec2 v) { n.SetLocalScale(v); });
}

Tween TweenManager::Scale(Node& node, float to, float duration) { return Scale(node, Vec2{to, to}, duration); }

// Interpolates the plain numbers, so going from 350 to 10 turns back through 340 degrees instead
// of forward through 20.
Tween TweenManager::Rotate(Node& node, float degrees, float duration) {
  return ObjectTween(
      *pool_, node, &node, degrees, duration, [](Node& n) { return n.LocalRotation(); },
      [](Node& n, float v) { n.SetLocalRotation(v); });
}

Tween TweenManager::Path(Node& node, Vec2 middle, Vec2 end, float duration, PathType type) {
  return pool_->CreateTween(std::make_unique<PathEffect>(node, middle, end, type), duration, &node);
}

Tween TweenManager::Fade(CanvasGroup& group, float alpha, float duration) {
  return ObjectTween(
      *pool_, group, &group.GetNode(), alpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float v) { g.alpha = v; });
}

Tween TweenManager::Fade(Sprite& sprite, float alpha, float duration) {
  return ColorAlphaTween(*pool_, sprite, alpha, duration);
}
Tween TweenManager::Fade(Image& image, float alpha, float duration) { return ColorAlphaTween(*pool_, image, alpha, duration); }
Tween TweenManager::Fade(Text& text, float alpha, float duration) { return ColorAlphaTween(*pool_, text, alpha, duration); }

Tween TweenManager::Fill(Image& image, float fillAmount, float duration) {
  return ObjectTween(
      *pool_, image, &image.GetNode(), fillAmount, duration, [](Image& i) { return i.fillAmount; },
      [](Image& i, float v) { i.fillAmount = v; });
}

Tween TweenManager::SliderValue(Slider& slider, float value, float duration) {
  return ObjectTween(
      *pool_, slider, &slider.GetNode(), value, duration, [](Slider& s) { return s.Value(); },
      [](Slider& s, float v) { s.SetValue(v); });
}

Tween TweenManager::ColorBlink(Sprite& sprite, Color color, float duration) {
  return ColorBlinkTween(*pool_, sprite, color, duration);
}
Tween TweenManager::ColorBlink(Image& image, Color color, float duration) {
  return ColorBlinkTween(*pool_, image, color, duration);
}
Tween TweenManager::ColorBlink(Text& text, Color color, float duration) {
  return ColorBlinkTween(*pool_, text, color, duration);
}

Sequence TweenManager::MakeSequence() { return pool_->CreateSequence(); }

void TweenManager::Step(float dt, float timeScale) { pool_->Step(dt, timeScale); }

// Targets are compared by address. Widget tweens are registered under their node, so pass the
// node's address, not the widget's, unless SetTarget changed it.
int TweenManager::KillByTarget(const void* target, bool complete) { return pool_->KillByTarget(target, complete); }

void TweenManager::KillAll() { pool_->KillAll(); }

size_t TweenManager::ActiveCount() const { return pool_->ActiveCount(); }

}  // namespace pawlish
