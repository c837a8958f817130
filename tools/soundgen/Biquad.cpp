/*
 * Computes second-order filter coefficients and runs samples through the recursion. Each factory
 * starts a filter with zeroed history and calls the matching setter, which hands raw coefficients
 * to Set for scaling before Process uses them. History belongs to the instance, so one filter
 * serves one stream of samples, fed in order.
 */
#include "tools/soundgen/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Signal.h"

namespace pawlish {
namespace {

// Keeps a swept filter below Nyquist, where the formulas stop making sense.
double Omega(double frequency) {
  // The 10 Hz floor keeps the angle above zero, so alpha does not vanish for zero or negative
  // input.
  const double f = std::clamp(frequency, 10.0, SAMPLE_RATE * 0.49);
  return 2.0 * std::numbers::pi * f / SAMPLE_RATE;
}

}  // namespace

Biquad Biquad::LowPass(double frequency, double q) {
  Biquad b;
  b.SetLowPass(frequency, q);
  return b;
}
Biquad Biquad::HighPass(double frequency, double q) {
  Biquad b;
  b.SetHighPass(frequency, q);
  return b;
}
Biquad Biquad::BandPass(double frequency, double q) {
  Biquad b;
  b.SetBandPass(frequency, q);
  return b;
}

void Biquad::SetLowPass(double frequency, double q) {
  const double w = Omega(frequency), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double frequency, double q) {
  const double w = Omega(frequency), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double frequency, double q) {
  const double w = Omega(frequency), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing by a0 makes the leading feedback coefficient 1, which Process relies on by never
  // dividing.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

float Biquad::Process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // Older samples shift first; storing x earlier would put it in both slots.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void OnePole::SetFrequency(double frequency) {
  // The floor keeps a_ positive, so a zero frequency glides very slowly instead of freezing.
  a_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * std::max(frequency, 0.01) / SAMPLE_RATE));
}

}  // namespace pawlish
