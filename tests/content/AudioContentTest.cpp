#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/base/Game.h"
#include "game/core/Enums.h"

namespace pawlish {
namespace {

using Bytes = std::vector<unsigned char>;

// What a clip file says about itself; `error` is empty when the file is sound.
struct ClipInfo {
  std::string error;
  int channels = 0;
  int rate = 0;
  double seconds = 0.0;
};

uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, starting from zero.
uint32_t OggCrc(const Bytes& b, size_t from, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    // The checksum field itself (bytes 22-25 of the page) counts as zeros.
    const unsigned char byte = (i >= 22 && i < 26) ? 0 : b[from + i];
    crc ^= static_cast<uint32_t>(byte) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// Walks every page: each must be whole and pass its checksum, the first must open a Vorbis
// stream, the last must close it.  The length is the last page's granule position (samples).
ClipInfo ReadOgg(const Bytes& b) {
  ClipInfo info;
  size_t pos = 0;
  uint64_t granule = 0;
  bool ended = false;
  while (pos < b.size()) {
    if (ended) return {"data after the last page"};
    if (b.size() - pos < 27 || std::memcmp(&b[pos], "OggS", 4) != 0)
      return {"broken page at byte " + std::to_string(pos)};
    if (b[pos + 4] != 0) return {"unknown Ogg version"};
    const unsigned char flags = b[pos + 5];
    const size_t segments = b[pos + 26];
    if (b.size() - pos < 27 + segments) return {"truncated page header"};
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += b[pos + 27 + s];
    const size_t length = 27 + segments + body;
    if (b.size() - pos < length) return {"truncated page"};
    if (OggCrc(b, pos, length) != Le32(b, pos + 22)) return {"checksum mismatch at byte " + std::to_string(pos)};
    if (pos == 0) {
      const size_t packet = 27 + segments;
      if (!(flags & 0x02) || body < 16 || std::memcmp(&b[packet], "\x01vorbis", 7) != 0) return {"not a Vorbis stream"};
      info.channels = b[packet + 11];
      info.rate = static_cast<int>(Le32(b, packet + 12));
    }
    granule = static_cast<uint64_t>(Le32(b, pos + 6)) | (static_cast<uint64_t>(Le32(b, pos + 10)) << 32);
    ended = flags & 0x04;
    pos += length;
  }
  if (!ended) return {"stream never ends (truncated?)"};
  if (info.rate <= 0) return {"no sample rate"};
  info.seconds = static_cast<double>(granule) / info.rate;
  return info;
}

ClipInfo ReadWav(const Bytes& b) {
  if (b.size() < 12 || std::memcmp(&b[8], "WAVE", 4) != 0) return {"not a WAVE file"};
  ClipInfo info;
  size_t pos = 12;
  while (b.size() - pos >= 8) {
    const uint32_t size = Le32(b, pos + 4);
    if (b.size() - pos - 8 < size) return {"truncated chunk"};
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      if (Le16(b, pos + 8) != 1 || Le16(b, pos + 22) != 16) return {"not 16-bit PCM"};
      info.channels = Le16(b, pos + 10);
      info.rate = static_cast<int>(Le32(b, pos + 12));
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      if (info.channels <= 0 || info.rate <= 0) return {"data before format"};
      info.seconds = static_cast<double>(size) / (info.channels * 2) / info.rate;
      return info;
    }
    pos += 8 + size + (size & 1);
  }
  return {"no data chunk"};
}

ClipInfo ReadClip(const Bytes& b) {
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return ReadOgg(b);
  if (b.size() >= 4 && std::memcmp(b.data(), "RIFF", 4) == 0) return ReadWav(b);
  return {"neither Ogg nor WAV"};
}

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AudioContentTest : public ::testing::Test {
 protected:
  // The clip the game loads for `name`: Ogg, or WAV where that was the smaller file.
  std::filesystem::path ClipPath(const std::string& name) const {
    const auto ogg = dir_ / (name + ".ogg");
    return std::filesystem::exists(ogg) ? ogg : dir_ / (name + ".wav");
  }

  void ExpectClip(const std::string& name, double minSeconds, double maxSeconds) const {
    const auto path = ClipPath(name);
    ASSERT_TRUE(std::filesystem::exists(path)) << name << " has no clip in " << dir_;
    const ClipInfo info = ReadClip(ReadAll(path));
    ASSERT_EQ(info.error, "") << path;
    EXPECT_TRUE(info.rate == 44100 || info.rate == 22050) << path << ": " << info.rate << " Hz";
    EXPECT_TRUE(info.channels == 1 || info.channels == 2) << path;
    EXPECT_GE(info.seconds, minSeconds) << path;
    EXPECT_LE(info.seconds, maxSeconds) << path;
  }

  Game game_;
  std::filesystem::path dir_ = game_.ContentPath("audio");
};

TEST_F(AudioContentTest, EverySoundKeyHasAShortClip) {
  for (SoundKey key : AllValues<SoundKey>()) ExpectClip(ToString(key), 0.05, 1.5);
}

TEST_F(AudioContentTest, StationLoopsAndMusicLastTheirLength) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  for (const Case& c : {Case{"loop_bath", 1, 10}, Case{"loop_grooming", 1, 10}, Case{"loop_dispenser", 1, 10},
                        Case{"music_menu", 30, 60}, Case{"music_game", 30, 60}})
    ExpectClip(c.name, c.minSeconds, c.maxSeconds);
}

TEST_F(AudioContentTest, ReadmeListsEveryClip) {
  const Bytes readme = ReadAll(dir_ / "README.md");
  const std::string text(readme.begin(), readme.end());
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const auto ext = entry.path().extension();
    if (ext != ".ogg" && ext != ".wav") continue;
    EXPECT_NE(text.find("`" + entry.path().filename().string() + "`"), std::string::npos) << entry.path();
  }
}

// The checks above are only as good as the reader: damaged files must not pass as clips.
TEST_F(AudioContentTest, DamagedFilesAreRejected) {
  const Bytes good = ReadAll(dir_ / "music_menu.ogg");  // music is always Ogg
  ASSERT_EQ(ReadClip(good).error, "");
  Bytes flipped = good;
  flipped[flipped.size() / 2] ^= 0x40;
  // What a checkout without the large-file store leaves: a few lines of text where the clip was.
  const std::string pointer = "oid sha256:0\nsize 4096\n";
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"one bit flipped", flipped},
      {"large-file pointer", Bytes(pointer.begin(), pointer.end())},
      {"empty", {}},
      {"WAV cut inside its data",
       Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 100, 0, 0, 0, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_NE(ReadClip(c.bytes).error, "") << c.what;
}

}  // namespace
}  // namespace pawlish
