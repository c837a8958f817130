/*
 * Checks that rasters made from SVG pictures are kept on disk between runs, found again and
 * replaced when they are no good. Most tests imitate separate program starts by creating several
 * PixelCanvas objects over one cache folder, then judge by pixel colour whether a picture came
 * from the cache or from its SVG. The trimming and folder tests use RasterDiskCache directly,
 * without drawing anything.
 */
#include "engine/render_sdl/RasterDiskCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/scene/Sprite.h"
#include "engine/render_sdl/PixelCanvas.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

bool IsRed(Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsGreen(Rgba c) { return c.g > 200 && c.r < 60 && c.b < 60; }

// A scratch folder removed at the end.
struct Folder {
  // Only the name is reserved: the folder is not created, and leftovers from an earlier process
  // with the same id are removed. The cache has to create it when it stores.
  Folder() : path(fs::temp_directory_path() / ("pawlish-rasters-" + std::to_string(::getpid()) + "-" + std::to_string(n++))) {
    fs::remove_all(path);
  }
  ~Folder() { fs::remove_all(path); }
  static inline int n = 0;
  fs::path path;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
// The bytes with the one at `at` changed.
std::string Poke(std::string bytes, size_t at, char value) {
  // An offset past the end leaves the bytes as they were.
  if (at < bytes.size()) bytes.replace(at, 1, 1, value);
  return bytes;
}

// A red picture 36 pixels square in the middle of the canvas.
void AddRedSquare(PixelCanvas& canvas) {
  // The 180 pixel height shows 2 × 5 units, which gives 18 pixels per unit; the 2 unit sprite thus
  // needs a 36 × 36 raster, the size used in the cache keys below.
  canvas.camera.SetSize(5.f);  // 18 pixels per unit
  Node& node = canvas.scene.Root().AddChild("Square");
  auto& sprite = node.AddComponent<Sprite>();
  sprite.picture = canvas.Art("red.svg", "#FF0000");
  sprite.size = {2, 2};
}

// Directory order is unspecified, so callers rely only on the count or on there being a single
// entry. A folder not made yet counts as empty.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::exists(folder))
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

// A second start takes the raster from the disk instead of the SVG: a raster planted under the
// picture's key is what gets drawn.
TEST(RasterDiskCache, ASecondStartDrawsTheKeptRaster) {
  Folder cache;
  std::string content;
  {
    PixelCanvas first(320, 180, cache.path);
    AddRedSquare(first);
    first.Draw();
    EXPECT_NEAR(first.Count(IsRed), 36 * 36, 80);
    // Has to be read inside this block, because the canvas deletes its content folder when it
    // goes.
    content = ReadAll(first.ContentDir() / "red.svg");
  }
  const std::vector<fs::path> made = Entries(cache.path);
  ASSERT_EQ(made.size(), 1u);
  const RasterDiskCache disk(cache.path);
  EXPECT_EQ(made[0], disk.EntryPath(RasterDiskCache::Hash(content), 36, 36));

  // Green pixels stored under the red picture's key.
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 36, 36, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
  // Storing under an existing key has to replace the entry. Green then serves as the proof of
  // origin, as the SVG itself can only give red.
  RasterDiskCache(cache.path).Store(RasterDiskCache::Hash(content), 36, 36, *green);
  SDL_FreeSurface(green);
  PixelCanvas second(320, 180, cache.path);
  AddRedSquare(second);
  second.Draw();
  EXPECT_NEAR(second.Count(IsGreen), 36 * 36, 80);
  EXPECT_EQ(second.Count(IsRed), 0);

  // Another picture (other bytes) has another key: drawn from its SVG.
  PixelCanvas third(320, 180, cache.path);
  AddRedSquare(third);
  // Replaces the file before the first Draw. One digit is enough to change the hash, while 0xFE =
  // 254 still passes IsRed.
  third.Art("red.svg", "#FE0000");
  third.Draw();
  EXPECT_NEAR(third.Count(IsRed), 36 * 36, 80);
  EXPECT_EQ(Entries(cache.path).size(), 2u);
}

// A bad entry is said in the log, the picture is drawn from its SVG and the entry made again.
TEST(RasterDiskCache, ABadEntryFallsBackToThePictureAndIsMadeAgain) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;
    const char* logged;
  };
  // Every spoiled entry must be reported by the check meant for it, not just rejected. Offsets 0,
  // 8 and 24 are tied to the header layout, so a change of that layout has to be followed here.
  // The xor cases always yield a different byte, whatever was stored.
  const Case cases[] = {
      {"cut in the header", [](std::string b) { return b.substr(0, 20); }, "is cut short"},
      {"cut in the pixels", [](std::string b) { return b.substr(0, b.size() - 7); }, "is cut short"},
      {"longer than its pixels", [](std::string b) { return b + "x"; }, "is longer than its pixels"},
      {"a flipped pixel byte", [](std::string b) { return Poke(b, b.size() / 2, static_cast<char>(b[b.size() / 2] ^ 0x40)); }, "is damaged"},
      {"not a raster", [](std::string b) { return Poke(b, 0, 'X'); }, "is not a raster"},
      {"another format version", [](std::string b) { return Poke(b, 8, 99); }, "was made by another version"},
      {"another box in its header", [](std::string b) { return Poke(b, 24, static_cast<char>(b[24] ^ 1)); }, "belongs to another picture"},
      {"empty", [](std::string) { return std::string(); }, "is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder cache;
    {
      PixelCanvas first(320, 180, cache.path);
      AddRedSquare(first);
      first.Draw();
    }
    const std::vector<fs::path> entries = Entries(cache.path);
    ASSERT_EQ(entries.size(), 1u);
    const std::string good = ReadAll(entries[0]);
    // The stream truncates the file on opening, so shorter contents leave no tail of the good
    // entry behind.
    WriteAll(entries[0], c.spoil(good));

    // Drops the messages of earlier cases, since several of them expect the same words.
    Log::Clear();
    PixelCanvas again(320, 180, cache.path);
    AddRedSquare(again);
    again.Draw();
    EXPECT_NEAR(again.Count(IsRed), 36 * 36, 80);
    EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Texts().empty() ? "" : Log::Texts().back());
    EXPECT_TRUE(Log::Contains("red.svg"));
    // Comparing whole files works only while an entry depends on nothing but picture and size; a
    // time stamp in the header would break this.
    EXPECT_EQ(ReadAll(entries[0]), good);  // made again from the SVG
  }
}

// The folder stays within its bound, the entries used longest ago going first.
TEST(RasterDiskCache, TrimKeepsTheMostRecentlyUsedEntries) {
  Folder cache;
  RasterDiskCache disk(cache.path);
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (uint64_t key = 1; key <= 4; ++key) {
    disk.Store(key, 16, 16, *pixels);
    // Write times stand for last use: key 1 is set 9 hours back and key 4 only 6. Setting them by
    // hand avoids relying on the clock's resolution between quick stores.
    fs::last_write_time(disk.EntryPath(key, 16, 16), fs::file_time_type::clock::now() - std::chrono::hours(10 - key));
  }
  SDL_FreeSurface(pixels);
  // Reading an entry counts as using it.
  SDL_Surface* read = disk.Load("oldest", 1, 16, 16);
  ASSERT_NE(read, nullptr);
  SDL_FreeSurface(read);
  const uintmax_t entry = fs::file_size(disk.EntryPath(1, 16, 16));
  // All four entries have the same dimensions and so the same size. The bound holds exactly two,
  // so 2 and 3 go, and a total equal to the bound must be accepted.
  disk.Trim(entry * 2);
  EXPECT_TRUE(fs::exists(disk.EntryPath(1, 16, 16)));
  EXPECT_FALSE(fs::exists(disk.EntryPath(2, 16, 16)));
  EXPECT_FALSE(fs::exists(disk.EntryPath(3, 16, 16)));
  EXPECT_TRUE(fs::exists(disk.EntryPath(4, 16, 16)));
}

TEST(RasterDiskCache, TheUserFolderFollowsXdgCacheHomeThenHome) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // Copied before the first setenv, which may invalidate the pointers from getenv. Afterwards xdg
  // and home serve only as null checks, to tell an unset variable from an empty one.
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(RasterDiskCache::UserFolder(), fs::path("/tmp/xdg-cache/pawlish/rasters"));
  // An empty value counts like an unset one and falls through to HOME.
  setenv("XDG_CACHE_HOME", "", 1);
  EXPECT_EQ(RasterDiskCache::UserFolder(), fs::path("/home/someone/.cache/pawlish/rasters"));
  // XDG_CACHE_HOME is still empty here, so neither variable names a place and the result is an
  // empty path.
  unsetenv("HOME");
  EXPECT_EQ(RasterDiskCache::UserFolder(), fs::path());
  xdg ? setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
  home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace pawlish
