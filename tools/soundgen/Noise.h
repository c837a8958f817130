#pragma once
#include <cstdint>

#include "engine/core/Random.h"

namespace pawlish {

// Seeded noise, so a regenerated clip is the same file bit for bit.
class Noise {
 public:
  explicit Noise(uint64_t seed) : random_(seed) {}

  float White() { return 2.0f * random_.Value() - 1.0f; }
  // -3 dB per octave (economy filter after Paul Kellet): softer than white, like running water.
  float Pink() {
    const float w = White();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
  }
  float Uniform(float lo, float hi) { return random_.Range(lo, hi); }
  uint64_t Seed() { return static_cast<uint64_t>(random_.Range(1, 1 << 30)); }

 private:
  Random random_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

}  // namespace pawlish
