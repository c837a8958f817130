/*
 * Performs short vocal clips in two ways. For people, Of picks a base pitch and timbre, S turns
 * pitch ratios into Hz, SpeakKeys lays the syllables out as timed keys and RenderVoice sounds
 * them. The animals skip the syllables and list their keys directly. Each rendered clip passes its
 * own number, 101 to 110, as the last argument.
 */
#include "tools/soundgen/VoiceSounds.h"

#include <vector>

#include "tools/soundgen/FormantVoice.h"

namespace pawlish {
namespace {

struct Person {
  double pitch;  // speaking pitch the lines are written around
  VoiceTimbre timbre;
};

// Every speaker other than Male takes the second branch. Timbre fields not set here keep the
// defaults of VoiceTimbre.
Person Of(Speaker who) {
  Person p;
  if (who == Speaker::Male) {
    p.pitch = 150.0;
    p.timbre.formantScale = 1.05f;
  } else {
    p.pitch = 280.0;
    p.timbre.formantScale = 1.22f;
    p.timbre.bandwidth = 1.5f;
  }
  return p;
}

// A syllable at pitches given relative to the speaker's pitch.
Syllable S(char consonant, char vowel, double length, double from, double to, const Person& p, float loud = 1.0f) {
  // One script serves both speakers because the ratios scale with the base pitch: 1.25 to 0.95
  // runs from 187.5 to 142.5 Hz at 150, and from 350 to 266 Hz at 280.
  return {consonant, vowel, length, p.pitch * from, p.pitch * to, loud};
}

}  // namespace

Signal VoiceSounds::Appear(Speaker who) {
  const Person p = Of(who);
  return RenderVoice(SpeakKeys({S('h', 'e', 0.13, 1.0, 1.12, p), S('l', 'o', 0.26, 1.25, 0.95, p)}, 0.01), p.timbre,
                     who == Speaker::Male ? 101 : 102);
}

Signal VoiceSounds::Happy(Speaker who) {
  const Person p = Of(who);
  return RenderVoice(
      SpeakKeys({S('b', 'a', 0.1, 1.0, 1.05, p), S('d', 'i', 0.1, 1.12, 1.2, p), S('b', 'u', 0.3, 1.3, 1.85, p)},
                0.015),
      p.timbre, who == Speaker::Male ? 103 : 104);
}

Signal VoiceSounds::WrongOrder(Speaker who) {
  const Person p = Of(who);
  return RenderVoice(SpeakKeys({S('n', '@', 0.14, 1.1, 1.15, p), S(0, 'a', 0.3, 1.2, 0.85, p, 0.9f)}, 0.05), p.timbre,
                     who == Speaker::Male ? 105 : 106);
}

Signal VoiceSounds::Angry(Speaker who) {
  Person p = Of(who);
  // The pitch must be lowered before the syllables are built, since S reads it at once. At 150 it
  // becomes 120, so the last syllable ends at 72 Hz.
  p.pitch *= 0.8;
  p.timbre.roughness = 0.8f;
  p.timbre.vibratoDepth = 0.0f;
  return RenderVoice(SpeakKeys({S('b', 'o', 0.09, 1.05, 1.0, p, 0.8f), S('d', 'a', 0.09, 1.1, 0.95, p),
                                S('b', 'o', 0.09, 1.0, 0.92, p, 0.85f), S('m', 'u', 0.34, 1.0, 0.7, p),
                                S('h', 'u', 0.1, 0.7, 0.6, p, 0.4f)},
                               0.012),
                     p.timbre, who == Speaker::Male ? 107 : 108);
}

Signal VoiceSounds::CatMeow() {
  // "mi-a-ow": the mouth opens from a hum to "a" while the pitch climbs, then closes as it falls.
  VoiceTimbre cat;
  cat.formantScale = 1.55f;
  cat.bandwidth = 1.8f;
  cat.vibratoHz = 6.5f;
  cat.vibratoDepth = 0.015f;
  // Keys stay in time order, and the first and last have zero level so the clip starts and ends
  // silent. Pitch peaks at 780 on the 'e', just before the mouth is widest.
  const std::vector<VoiceKey> keys = {
      {0.00, 480, 0.0f, Vowel::Of('m')},  {0.04, 520, 0.5f, Vowel::Of('m')}, {0.10, 600, 0.8f, Vowel::Of('i')},
      {0.24, 780, 1.0f, Vowel::Of('e')},  {0.36, 760, 1.0f, Vowel::Of('a')}, {0.52, 620, 0.85f, Vowel::Of('o')},
      {0.66, 470, 0.55f, Vowel::Of('u')}, {0.76, 420, 0.0f, Vowel::Of('u')},
  };
  return RenderVoice(keys, cat, 109);
}

Signal VoiceSounds::DogYap() {
  // Two quick yaps of a small dog: breathy bursts that fall in pitch, the second a bit lower.
  VoiceTimbre dog;
  dog.formantScale = 1.3f;
  dog.bandwidth = 1.6f;
  dog.roughness = 0.35f;
  dog.vibratoDepth = 0.0f;
  std::vector<VoiceKey> keys;
  for (int bark = 0; bark < 2; ++bark) {
    // The first yap's last key is at 0.16 s and the second starts at 0.26 s, which keeps the keys
    // in order and leaves a 0.1 s gap between two zero levels.
    const double t = bark * 0.26;
    const double f = bark == 0 ? 640.0 : 580.0;
    keys.push_back({t, f * 0.9, 0.0f, Vowel::Of('u'), 0.6f});
    keys.push_back({t + 0.012, f, 1.0f, Vowel::Of('a'), 0.35f});
    keys.push_back({t + 0.07, f * 0.85, 0.8f, Vowel::Of('a'), 0.2f});
    keys.push_back({t + 0.13, f * 0.62, 0.25f, Vowel::Of('o'), 0.3f});
    keys.push_back({t + 0.16, f * 0.55, 0.0f, Vowel::Of('u'), 0.0f});
  }
  return RenderVoice(keys, dog, 110);
}

}  // namespace pawlish
