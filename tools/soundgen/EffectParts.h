#pragma once
#include <cstdint>
#include <initializer_list>

#include "tools/soundgen/FmTone.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/PluckedString.h"
#include "tools/soundgen/Signal.h"

namespace pawlish {

// Building blocks the short effects share: struck and plucked notes placed in time, glides,
// sparkle and the coin.

double NoteHz(const char* note);
// Mixes one struck (FM) or plucked note into `out` at `at` seconds.
void Strike(Signal& out, double at, const FmTone& tone, const char* note, double held, float velocity);
void Pluck(Signal& out, double at, const PluckedString& string, const char* note, double held, float velocity);
// Notes one after another, `step` seconds apart, each ringing `held` seconds.
void Run(Signal& out, double at, double step, std::initializer_list<const char*> notes, double held, float velocity,
         const FmTone& tone);
FmTone MarimbaAt(const char* note);
// A plain tone whose pitch glides exponentially from `from` to `to`.
Signal Glide(Wave wave, double from, double to, double seconds, double attack, double t60);
// High glittering noise that twinkles: the fairy dust over rewards.
Signal Shimmer(double seconds, float level, uint64_t seed);
// A coin: a bright metallic tone that jumps up a fourth ("ka-ching" in two notes).
Signal Coin(const char* low, const char* high);

}  // namespace pawlish
