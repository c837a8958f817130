#pragma once
#include <cmath>

namespace pawlish {

struct Vec2 {
  float x = 0, y = 0;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  Vec2& operator/=(float s) { return *this = *this / s; }
  bool operator==(const Vec2&) const = default;

  float SqrMagnitude() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrMagnitude()); }
  static float Distance(Vec2 a, Vec2 b) { return (b - a).Length(); }
  // Unclamped, so callers can overshoot on purpose (elastic eases).
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// 2D affine map, column vectors:  | a c tx |
//                                 | b d ty |
// Built from position, rotation (degrees, counter-clockwise) and scale; `parent * child` maps
// child-local points into the parent's space.
struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform2D FromTRS(Vec2 position, float rotationDegrees, Vec2 scale) {
    constexpr float DEG_TO_RAD = 3.14159265358979f / 180.f;
    float cs = std::cos(rotationDegrees * DEG_TO_RAD), sn = std::sin(rotationDegrees * DEG_TO_RAD);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }

  Transform2D operator*(const Transform2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  Vec2 TransformPoint(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 TransformVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // A degenerate (zero-scale) map has no inverse; the identity keeps callers finite.
  Transform2D Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.f / det;
    float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  Vec2 Position() const { return {tx, ty}; }
  // Rotation and scale read back exactly for maps composed of uniform scales; with non-uniform
  // scale under rotation the map has shear and these are the nearest TRS reading.
  float Rotation() const { return std::atan2(b, a) * (180.f / 3.14159265358979f); }
  Vec2 Scale() const {
    float det = a * d - b * c;
    float sx = std::sqrt(a * a + b * b);
    return {sx, sx > 0 ? det / sx : std::sqrt(c * c + d * d)};
  }
};

}  // namespace pawlish
