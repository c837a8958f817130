/*
 * Chooses between a drawing's exact pixel size and a rung of the ladder from a record of its last
 * exact size and the frame that size changed. Choose writes the record, Changing only reads it,
 * and EndFrame advances the frame counter both measure against, so it has to run once per frame.
 */
#include "engine/render/RasterSizer.h"

#include <algorithm>
#include <cmath>

namespace pawlish {

namespace {

constexpr int RUNGS_PER_OCTAVE = 8;
constexpr long FORGET_FRAMES = 120;

// Rounds up, forgiving float noise so 64.00001 stays 64.
int Exact(float pixels) { return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f))); }

}  // namespace

int RasterSizer::StepUp(float pixels) {
  if (pixels <= 16.f) return Exact(pixels);
  // For 100 pixels, log2 times 8 is 53.15, which rounds up to rung 54; 2^(54/8) is 107.6, so the
  // result is 108.
  const float rung = std::ceil(std::log2(pixels) * RUNGS_PER_OCTAVE - 1e-4f);
  return std::max(Exact(pixels), static_cast<int>(std::ceil(std::exp2(rung / RUNGS_PER_OCTAVE) - 1e-3f)));
}

RasterSizer::Size RasterSizer::Choose(uint64_t who, float width, float height) {
  const Size exact{Exact(width), Exact(height)};
  // A new drawing is entered as if it had changed SETTLE_FRAMES ago, so its first raster is exact
  // rather than a rung.
  auto [it, added] = seen_.try_emplace(who, Seen{exact, frame_ - SETTLE_FRAMES, frame_});
  Seen& s = it->second;
  s.seen = frame_;
  if (!added && s.size != exact) {
    s.size = exact;
    s.changed = frame_;
  }
  if (frame_ - s.changed >= SETTLE_FRAMES) return exact;
  return {StepUp(width), StepUp(height)};
}

bool RasterSizer::Changing(uint64_t who) const {
  const auto it = seen_.find(who);
  return it != seen_.end() && frame_ - it->second.changed < SETTLE_FRAMES;
}

void RasterSizer::EndFrame() {
  ++frame_;
  if (frame_ % FORGET_FRAMES == 0) std::erase_if(seen_, [&](const auto& e) { return frame_ - e.second.seen > FORGET_FRAMES; });
}

}  // namespace pawlish
