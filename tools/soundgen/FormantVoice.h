#pragma once
#include <cstdint>
#include <vector>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// First three resonances of the vocal tract, Hz.
struct Vowel {
  float f1, f2, f3;
  // 'a' 'e' 'i' 'o' 'u', '@' (the neutral "uh"), 'm' (closed-mouth hum).
  static Vowel Of(char name);
};

// A point of an utterance; pitch, loudness and vowel glide in a straight line to the next key.
struct VoiceKey {
  double time = 0.0;
  double pitch = 150.0;
  float loudness = 0.0f;
  Vowel vowel = Vowel::Of('@');
  float breath = 0.0f;  // aspiration through the vowel ("h", a breathy bark)
  float hiss = 0.0f;    // high hiss ("s", the burst of "t" and "k")
};

// Who is speaking: the same gibberish comes out as a man, a woman, a cat or a dog.
struct VoiceTimbre {
  float formantScale = 1.0f;  // above 1: a smaller head
  float roughness = 0.0f;     // jitter and a growling undertone
  float vibratoHz = 5.5f;
  float vibratoDepth = 0.008f;
  float bandwidth = 1.0f;  // wider formants sound duller and softer
};

// One syllable of cute gibberish: an optional consonant, a vowel and a pitch glide.
struct Syllable {
  char consonant = 0;  // 0, 'b' 'd' 'h' 'k' 'l' 'm' 'n' 'p' 's' 't' 'w' 'y'
  char vowel = 'a';
  double length = 0.12;
  double pitchStart = 150.0;
  double pitchEnd = 150.0;
  float loudness = 1.0f;
};

// Keys of the syllables one after the other, with `gap` seconds of near-silence between them.
std::vector<VoiceKey> SpeakKeys(const std::vector<Syllable>& syllables, double gap);

// A sawtooth "glottis" through three band-pass formant filters, plus filtered noise.
Signal RenderVoice(const std::vector<VoiceKey>& keys, const VoiceTimbre& timbre, uint64_t seed);

}  // namespace pawlish
