/*
 * Checks WriteWav by reading its files back as raw bytes and decoding them with small
 * little-endian helpers, so the header and samples are verified without a second WAV library. The
 * fixture gives each test a directory to write in and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/soundgen/WavFile.h"

namespace pawlish {
namespace {

std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  // The top byte is widened to unsigned before the shift, because a value of 128 or more would not
  // fit a signed int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t S16(const std::vector<unsigned char>& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

class WavFileTest : public ::testing::Test {
 protected:
  // The process id keeps test runs going on at the same time out of each other's directory.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("soundgen_wav_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
};

TEST_F(WavFileTest, WritesInterleavedPcmThatClampsInsteadOfWrapping) {
  Signal left(3), right(3);
  left[0] = 0.5f, left[1] = 1.5f, left[2] = -1.5f;
  right[0] = -0.25f, right[1] = 0.0f, right[2] = 0.0f;
  const auto path = dir_ / "stereo.wav";
  ASSERT_TRUE(WriteWav(path, {left, right}));

  const auto b = ReadAll(path);
  // Three frames of two channels at two bytes make 12 data bytes, 56 with the header.
  ASSERT_EQ(b.size(), 44u + 3 * 2 * 2);
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(b[22], 2);                // channels
  EXPECT_EQ(U32(b, 24), 44100u);      // rate
  EXPECT_EQ(U32(b, 28), 44100u * 4);  // bytes per second
  EXPECT_EQ(b[34], 16);               // bits
  EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(b, 40), 12u);
  // Dither moves a sample by at most one step.
  EXPECT_NEAR(S16(b, 44), 16384, 1);
  // Left and right alternate: byte 44 is left[0], 46 is right[0], 48 is left[1] and 52 is left[2].
  EXPECT_NEAR(S16(b, 46), -8192, 1);
  EXPECT_EQ(S16(b, 48), 32767);
  EXPECT_EQ(S16(b, 52), -32768);
}

TEST_F(WavFileTest, ReportsAFileItCannotWrite) {
  EXPECT_FALSE(WriteWav(dir_ / "missing" / "x.wav", {Signal(4)}));
  // With no channels the call returns before opening anything, even though the directory exists.
  EXPECT_FALSE(WriteWav(dir_ / "none.wav", {}));
}

}  // namespace
}  // namespace pawlish
