#pragma once
#include <vector>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// A small room (Schroeder-Moorer: damped combs into allpasses, after Freeverb), stereo from a
// mono send.  Gives the dry synth voices one shared space, so the mix sounds like one band.
class Reverb {
 public:
  Reverb(float roomSize, float damping);
  void Process(float in, float& left, float& right);

  // Wet signal of a send that loops: the send runs through twice and the second pass is kept,
  // so the tail of the loop's end rings on into its start.
  static StereoSignal LoopedWet(const Signal& send, float roomSize, float damping);

 private:
  struct Comb {
    std::vector<float> line;
    size_t index = 0;
    float store = 0.0f;
    float Process(float in, float feedback, float damp);
  };
  struct Allpass {
    std::vector<float> line;
    size_t index = 0;
    float Process(float in);
  };

  std::vector<Comb> combsL_, combsR_;
  std::vector<Allpass> allpassL_, allpassR_;
  float feedback_;
  float damp_;
};

}  // namespace pawlish
