/*
 * Writes a 44-byte header followed by interleaved 16-bit samples in a single forward pass. The
 * sizes are worked out before the file is opened, so nothing has to be patched afterwards.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/soundgen/Noise.h"

namespace pawlish {
namespace {

// Splitting by shifts puts the low byte first, as WAV requires, whatever the host's byte order.
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<Signal>& channels) {
  if (channels.empty()) return false;
  // The first channel sets the length: a shorter one is padded with zeros and a longer one is cut.
  const size_t frames = channels[0].Size();
  const auto count = static_cast<uint16_t>(channels.size());
  const uint32_t dataBytes = static_cast<uint32_t>(frames * count * 2);
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out.write("RIFF", 4);
  // The size counts everything after this field: 36 more header bytes plus the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, count);
  Put32(out, SAMPLE_RATE);
  Put32(out, SAMPLE_RATE * count * 2u);
  Put16(out, static_cast<uint16_t>(count * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  // Triangular dither: fading tails stay smooth instead of stepping down in 16-bit stairs.
  Noise dither(0x5eed);
  for (size_t i = 0; i < frames; ++i) {
    for (const Signal& channel : channels) {
      const float x = i < channel.Size() ? channel[i] : 0.0f;
      const float d = 0.5f * (dither.White() + dither.White());
      // Clamping comes after the dither, so a loud sample plus noise still fits 16 bits instead of
      // wrapping to the opposite sign.
      const long v = std::lround(std::clamp(x * 32767.0f + d, -32768.0f, 32767.0f));
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
  }
  return static_cast<bool>(out);
}

}  // namespace pawlish
