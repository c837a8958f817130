/*
 * Turns beat-timed notes into one seamless stereo loop. Tracks collect notes directly or from
 * phrase text, and rendering converts their beats to swung seconds, calls each track's instrument
 * and adds the sound to a dry stereo mix and a mono reverb send. The reverb runs once, after every
 * note is in the send, and its output is added to the dry mix.
 */
#include "tools/soundgen/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "tools/soundgen/Chord.h"
#include "tools/soundgen/Noise.h"
#include "tools/soundgen/Reverb.h"

namespace pawlish {

void Track::Add(double beat, double beats, double pitch, float velocity) {
  notes.push_back({beat, beats, pitch, velocity});
}

// Walks the text token by token with a running beat that rests advance too. Notes are added as
// they are read, so a phrase that throws leaves its earlier notes in the track.
double Track::Phrase(double startBeat, std::string_view text, float velocity) {
  double beat = startBeat;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    std::string token(text.substr(i, j - i));
    // A chord's notes are separated by spaces inside the brackets.
    if (token[0] == '[' && token.find(']') == std::string::npos) {
      const size_t close = text.find(']', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed chord in phrase");
      j = text.find(' ', close);
      if (j == std::string_view::npos) j = text.size();
      token = std::string(text.substr(i, j - i));
    }
    i = j;
    if (token == "|") {
      // Summed fractions can land just below a whole bar, where fmod gives nearly beatsPerBar
      // rather than nearly 0, so both ends count as on the line.
      const double inBar = std::fmod(beat - startBeat, beatsPerBar);
      if (std::fabs(inBar) > 1e-9 && std::fabs(inBar - beatsPerBar) > 1e-9)
        throw std::invalid_argument("bar line " + std::to_string(inBar) + " beats into a bar at beat " +
                                    std::to_string(beat));
      continue;
    }

    float v = velocity;
    // The mark is stripped before the duration is parsed. An accent on 0.9 stops at 1.0.
    if (token.back() == '!')
      v = std::min(1.0f, v + 0.15f), token.pop_back();
    else if (token.back() == '~')
      v *= 0.6f, token.pop_back();
    const size_t colon = token.rfind(':');
    if (colon == std::string::npos || colon + 1 >= token.size())
      throw std::invalid_argument("bad phrase token: " + token);
    const double beats = std::stod(token.substr(colon + 1));
    std::string pitches = token.substr(0, colon);
    if (pitches != "r") {
      if (pitches.front() == '[') pitches = pitches.substr(1, pitches.size() - 2);
      size_t p = 0;
      while (p < pitches.size()) {
        size_t q = pitches.find(' ', p);
        if (q == std::string::npos) q = pitches.size();
        if (q > p) Add(beat, beats, NoteNumber(pitches.substr(p, q - p)), v);
        p = q + 1;
      }
    }
    beat += beats;
  }
  return beat;
}

Sequencer::Sequencer(double bpm, int beatsPerBar, int bars, double swing)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), swing_(swing) {}

Track& Sequencer::AddTrack(Instrument instrument, float gain, float pan, float reverb) {
  Track& t = tracks_.emplace_back();
  t.instrument = std::move(instrument);
  t.gain = gain;
  t.pan = pan;
  t.reverb = reverb;
  t.beatsPerBar = beatsPerBar_;
  return t;
}

// Bends time within each beat and leaves whole beats in place. With swing 0.6, beat 1.5 plays at
// 1.6 and beat 1.75 at 1.8, so an off-beat eighth lasts 0.4 of a beat.
double Sequencer::SecondsAt(double beat) const {
  const double whole = std::floor(beat);
  const double f = beat - whole;
  const double swung = f < 0.5 ? f * 2.0 * swing_ : swing_ + (f - 0.5) * 2.0 * (1.0 - swing_);
  return (whole + swung) * 60.0 / bpm_;
}

size_t Sequencer::LoopFrames() const {
  return static_cast<size_t>(std::llround(SecondsAt(TotalBeats()) * SAMPLE_RATE));
}

// All notes share one random stream, drawn in track and note order, so inserting a note or track
// changes the jitter and seeds of those after it.
StereoSignal Sequencer::Render(uint64_t seed, float roomSize, float damping) const {
  const size_t frames = LoopFrames();
  StereoSignal out{Signal(frames), Signal(frames)};
  Signal send(frames);
  Noise random(seed);
  for (const Track& track : tracks_) {
    // Equal-power pan, scaled so the centre leaves gain unchanged on both sides; hard left gives
    // 1.41 times the gain on the left and practically nothing on the right.
    const double angle = (track.pan + 1.0) * std::numbers::pi / 4.0;
    const float left = track.gain * static_cast<float>(std::cos(angle)) * std::numbers::sqrt2_v<float>;
    const float right = track.gain * static_cast<float>(std::sin(angle)) * std::numbers::sqrt2_v<float>;
    for (const Note& note : track.notes) {
      // Jitter can put a note on beat 0 before the loop starts; MixLooped wraps that negative
      // frame to the end.
      const double start = SecondsAt(note.beat) + random.Uniform(-1.0f, 1.0f) * track.timingJitter;
      // Measured between swung times without the jitter, so a shifted note keeps its length.
      const double held = SecondsAt(note.beat + note.beats) - SecondsAt(note.beat);
      const float velocity =
          std::clamp(note.velocity * (1.0f + track.velocityJitter * random.Uniform(-1.0f, 1.0f)), 0.05f, 1.0f);
      const Signal sound = track.instrument(NoteFrequency(note.pitch), held, velocity, random.Seed());
      const long long frame = std::llround(start * SAMPLE_RATE);
      out.left.MixLooped(sound, frame, left);
      out.right.MixLooped(sound, frame, right);
      send.MixLooped(sound, frame, track.gain * track.reverb);
    }
  }
  const StereoSignal wet = Reverb::LoopedWet(send, roomSize, damping);
  out.left.Mix(wet.left);
  out.right.Mix(wet.right);
  return out;
}

}  // namespace pawlish
