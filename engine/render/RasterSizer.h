#pragma once
#include <cstdint>
#include <unordered_map>

namespace pawlish {

// Picks the pixel size a drawing is rasterised at.  While a drawing's size holds still it gets
// its exact size; while the size keeps changing (a scale tween) it snaps up to a ladder of
// steps, so an animation reuses a few rasters instead of making one every frame.
class RasterSizer {
 public:
  static constexpr long SETTLE_FRAMES = 10;

  struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
  };

  // `who` names the drawing (its component's handle); sizes are at least 1 pixel.
  Size Choose(uint64_t who, float width, float height);
  // Whether the drawing's size changed within the last SETTLE_FRAMES (after its Choose).
  bool Changing(uint64_t who) const;
  // Forgets drawings not seen for a while.
  void EndFrame();
  // The smallest rung at or above `pixels`: exact up to 16, then eight rungs per octave.
  static int StepUp(float pixels);

 private:
  struct Seen {
    Size size;
    long changed;
    long seen;
  };
  std::unordered_map<uint64_t, Seen> seen_;
  long frame_ = 0;
};

}  // namespace pawlish
