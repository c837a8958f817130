#pragma once
#include <cstdint>
#include <random>

namespace pawlish {

// The game's one source of randomness; seeded, so a driver run is repeatable.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
  }
  // Float in [0, 1].
  float Value() { return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1); }
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace pawlish
