/*
 * Evaluates a clip at a given time and blends whole poses. SkeletonClip::Apply finds the key at or
 * before the time in each timeline, eases towards the next one through SkeletonCurve and
 * overwrites those values in the pose; values without a key in force keep what the pose already
 * held. The searches need keys in ascending time.
 */
#include "engine/anim/SkeletonClip.h"

#include <algorithm>

namespace pawlish {
namespace {

// One coordinate of the curve; the ends 0 and 1 are built in, so p1 and p2 are the two control
// values.
float CubicBezier(float s, float p1, float p2) {
  const float u = 1.f - s;
  return 3.f * u * u * s * p1 + 3.f * u * s * s * p2 + s * s * s;
}

// Index of the last key at or before `time`, or -1 before the first.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // With keys at 0, 1, 1 and 2, time 1 gives index 2: of keys sharing a time, the last wins.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Progress from key i towards key i + 1 at `time`, eased by key i's curve.
template <class Key>
float Progress(const std::vector<Key>& keys, int i, float time) {
  const Key& k = keys[i];
  const float span = keys[i + 1].time - k.time;
  if (span <= 0.f) return 1.f;
  return k.curve.Apply(std::clamp((time - k.time) / span, 0.f, 1.f));
}

}  // namespace

float SkeletonCurve::Apply(float t) const {
  switch (type) {
    case Type::Linear:
      return t;
    case Type::Stepped:
      return t >= 1.f ? 1.f : 0.f;
    case Type::Bezier: {
      // x(s) rises monotonically with both control x in [0, 1]: bisect for the s giving t.
      float lo = 0.f, hi = 1.f, s = t;
      // 24 halvings narrow s to about 6e-8, near the precision of a float.
      for (int i = 0; i < 24; ++i) {
        s = 0.5f * (lo + hi);
        if (CubicBezier(s, x1, x2) < t) lo = s; else hi = s;
      }
      return CubicBezier(s, y1, y2);
    }
  }
  return t;
}

SkeletonPose SkeletonPose::Mix(const SkeletonPose& from, const SkeletonPose& to, float alpha) {
  SkeletonPose out = to;
  for (size_t i = 0; i < out.bones.size() && i < from.bones.size(); ++i) {
    const SkeletonBonePose& a = from.bones[i];
    SkeletonBonePose& b = out.bones[i];
    b.x = a.x + (b.x - a.x) * alpha;
    b.y = a.y + (b.y - a.y) * alpha;
    // Plain interpolation of degrees, without taking the shorter way round: halfway from 350 to 10
    // is 180.
    b.rotation = a.rotation + (b.rotation - a.rotation) * alpha;
    b.scaleX = a.scaleX + (b.scaleX - a.scaleX) * alpha;
    b.scaleY = a.scaleY + (b.scaleY - a.scaleY) * alpha;
  }
  for (size_t i = 0; i < out.colors.size() && i < from.colors.size(); ++i)
    out.colors[i] = Color::Lerp(from.colors[i], out.colors[i], alpha);
  return out;
}

Vec2 SkeletonBoneTimeline::Sample(float time) const {
  if (keys.empty()) return {};
  const int i = KeyAt(keys, time);
  if (i < 0) return {keys.front().x, keys.front().y};
  const SkeletonKey& k = keys[i];
  if (i + 1 >= static_cast<int>(keys.size())) return {k.x, k.y};
  const float p = Progress(keys, i, time);
  const SkeletonKey& n = keys[i + 1];
  return {k.x + (n.x - k.x) * p, k.y + (n.y - k.y) * p};
}

void SkeletonClip::Apply(SkeletonPose& pose, const std::vector<SkeletonBonePose>& setup, float time) const {
  for (const SkeletonBoneTimeline& t : bones) {
    if (t.keys.empty() || time < t.keys.front().time) continue;
    const Vec2 v = t.Sample(time);
    SkeletonBonePose& p = pose.bones[t.bone];
    const SkeletonBonePose& s = setup[t.bone];
    switch (t.property) {
      case SkeletonBoneTimeline::Property::Rotate:
        // Built on the setup pose, not on p, so a higher track replaces a lower one: setup 30 with
        // key 15 gives 45 whatever p held.
        p.rotation = s.rotation + v.x;
        break;
      case SkeletonBoneTimeline::Property::Translate:
        p.x = s.x + v.x;
        p.y = s.y + v.y;
        break;
      case SkeletonBoneTimeline::Property::Scale:
        p.scaleX = s.scaleX * v.x;
        p.scaleY = s.scaleY * v.y;
        break;
    }
  }
  for (const SkeletonSlotTimeline& t : slots) {
    if (int i = KeyAt(t.attachments, time); i >= 0) {
      const std::string& name = t.attachments[i].name;
      pose.attachments[t.slot] = name.empty() ? nullptr : &name;
    }
    if (int i = KeyAt(t.colors, time); i >= 0) {
      const Color& c = t.colors[i].color;
      // Key colours replace the slot's colour outright, unlike bone keys, which build on the setup
      // pose.
      pose.colors[t.slot] = i + 1 < static_cast<int>(t.colors.size())
                                ? Color::Lerp(c, t.colors[i + 1].color, Progress(t.colors, i, time))
                                : c;
    }
  }
}

}  // namespace pawlish
