/*
 * Turns a mono send into a stereo room tail. Each sample is scaled down, run through parallel
 * combs that are summed per side, then through that side's allpasses in series. The delay lines
 * keep their contents between calls, so samples must arrive in time order.
 */
#include "tools/soundgen/Reverb.h"

namespace pawlish {
namespace {

constexpr int COMB_TUNING[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[] = {556, 441, 341, 225};
// Extra delay in samples for each right-hand line, so one mono input gives two different tails.
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;

}  // namespace

// Room size 0.55 gives feedback 0.854. Near 1.07 feedback would reach 1 and the tail would no
// longer die away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damp_(0.4f * damping) {
  for (int n : COMB_TUNING) {
    combsL_.push_back({std::vector<float>(static_cast<size_t>(n), 0.0f)});
    combsR_.push_back({std::vector<float>(static_cast<size_t>(n + STEREO_SPREAD), 0.0f)});
  }
  for (int n : ALLPASS_TUNING) {
    allpassL_.push_back({std::vector<float>(static_cast<size_t>(n), 0.0f)});
    allpassR_.push_back({std::vector<float>(static_cast<size_t>(n + STEREO_SPREAD), 0.0f)});
  }
}

float Reverb::Comb::Process(float in, float feedback, float damp) {
  const float out = line[index];
  // A one-pole low-pass inside the feedback loop: higher damp dulls each repeat more.
  store = out * (1.0f - damp) + store * damp;
  line[index] = in + store * feedback;
  index = (index + 1) % line.size();
  return out;
}

float Reverb::Allpass::Process(float in) {
  const float delayed = line[index];
  line[index] = in + delayed * 0.5f;
  index = (index + 1) % line.size();
  return delayed - in;
}

void Reverb::Process(float in, float& left, float& right) {
  const float x = in * INPUT_GAIN;
  float l = 0.0f, r = 0.0f;
  for (auto& c : combsL_) l += c.Process(x, feedback_, damp_);
  for (auto& c : combsR_) r += c.Process(x, feedback_, damp_);
  for (auto& a : allpassL_) l = a.Process(l);
  for (auto& a : allpassR_) r = a.Process(r);
  left = l;
  right = r;
}

StereoSignal Reverb::LoopedWet(const Signal& send, float roomSize, float damping) {
  Reverb reverb(roomSize, damping);
  StereoSignal wet{Signal(send.Size()), Signal(send.Size())};
  float l = 0.0f, r = 0.0f;
  // Fills the delay lines with the loop's tail; this pass's output is discarded.
  for (size_t i = 0; i < send.Size(); ++i) reverb.Process(send[i], l, r);
  for (size_t i = 0; i < send.Size(); ++i) {
    reverb.Process(send[i], l, r);
    wet.left[i] = l;
    wet.right[i] = r;
  }
  return wet;
}

}  // namespace pawlish
