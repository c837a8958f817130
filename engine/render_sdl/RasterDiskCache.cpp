/*
 * Saves rasters as one file each, a fixed header followed by tightly packed RGBA rows, and reads
 * them back only after checking every header field and the pixels. Store writes what Load
 * verifies, so a change to one needs the same change in the other. File modification times serve
 * as the record of use: Load renews them and Trim deletes from the oldest. Errors never reach the
 * caller as exceptions from file calls that take an error code; they just leave the picture
 * uncached.
 */
#include "engine/render_sdl/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace pawlish {

namespace {

constexpr char MAGIC[8] = {'P', 'W', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr uint32_t FORMAT_VERSION = 1;
// Bounds what a damaged header can make Load allocate: 8192 × 8192 × 4 bytes is 256 MiB at most.
constexpr int MAX_SIDE = 8192;

// Written and read as raw memory, in the machine's own byte order. The field order leaves no gaps
// with the usual alignment (48 bytes), and a change of layout needs a new FORMAT_VERSION to turn
// old entries away.
struct Header {
  char magic[8];
  uint32_t format;
  uint32_t rasteriser;  // SDL_image's version: another one may fill the same SVG differently
  uint64_t contentHash;
  int32_t boxWidth, boxHeight;  // the request
  int32_t width, height;        // the raster, proportions kept inside the box
  uint64_t checksum;            // of the pixels
};

uint32_t RasteriserVersion() {
  const SDL_version* v = IMG_Linked_Version();
  return static_cast<uint32_t>(SDL_VERSIONNUM(v->major, v->minor, v->patch));
}

// Over the rows' pixels, padding left out.
uint64_t Checksum(const SDL_Surface& surface) {
  uint64_t sum = 0;
  const size_t row = static_cast<size_t>(surface.w) * 4;
  for (int y = 0; y < surface.h; ++y)
    sum = sum * 31 + RasterDiskCache::Hash({static_cast<const char*>(surface.pixels) + y * surface.pitch, row});
  return sum;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path RasterDiskCache::UserFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
    return std::filesystem::path(cache) / "pawlish" / "rasters";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "pawlish" / "rasters";
  return {};
}

// FNV-1a over 8-byte words (the tail byte by byte): fast enough for a screen of pixels, and a
// damaged or truncated entry changes it.
uint64_t RasterDiskCache::Hash(std::string_view bytes) {
  constexpr uint64_t PRIME = 1099511628211ull;
  // Mixing the length into the seed separates inputs that differ only in how many bytes they have.
  uint64_t h = 14695981039346656037ull ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    // memcpy reads the word from any address, where a cast pointer would need alignment.
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * PRIME;
    // Multiplication carries changes only towards the high bits; the shift brings them back down
    // before the next word.
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * PRIME;
  return h;
}

std::filesystem::path RasterDiskCache::EntryPath(uint64_t contentHash, int width, int height) const {
  char name[64];
  // Hash 255 for a 64×32 box gives "00000000000000ff-64x32.px". The longest possible name, with
  // two 11-character numbers, still fits the buffer.
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(contentHash), width, height);
  return folder_ / name;
}

SDL_Surface* RasterDiskCache::Load(const std::string& picture, uint64_t contentHash, int width, int height) const {
  if (!Enabled()) return nullptr;
  const std::filesystem::path path = EntryPath(contentHash, width, height);
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;  // not made yet
  // The shared way out for an entry that cannot be used: it logs the reason, deletes the file so
  // the next Store can replace it, and yields null. A surface already created must be freed before
  // calling it.
  auto bad = [&](const char* why) -> SDL_Surface* {
    Log::Warning("render: the cached raster of " + picture + " (" + path.string() + ") " + why +
                 "; drawing it from the picture again");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return nullptr;
  };
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return bad("is cut short");
  if (std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0) return bad("is not a raster");
  if (header.format != FORMAT_VERSION || header.rasteriser != RasteriserVersion())
    return bad("was made by another version");
  // The file name already carries this key; repeating it in the header catches an entry that was
  // renamed or copied.
  if (header.contentHash != contentHash || header.boxWidth != width || header.boxHeight != height)
    return bad("belongs to another picture");
  if (header.width < 1 || header.height < 1 || header.width > MAX_SIDE || header.height > MAX_SIDE)
    return bad("has an impossible size");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, SDL_PIXELFORMAT_RGBA32);
  // Failing to get a surface says nothing about the entry, so the file is kept.
  if (!surface) return nullptr;
  // Read straight into the surface: a large raster is not held twice.
  const size_t row = static_cast<size_t>(header.width) * 4;
  bool read = true;
  // Rows are placed by the surface's pitch, which may be wider than the pixels of a row; the file
  // holds no padding.
  for (int y = 0; y < header.height && read; ++y)
    read = static_cast<bool>(in.read(static_cast<char*>(surface->pixels) + y * surface->pitch, static_cast<std::streamsize>(row)));
  // After the last row the file must end, so trailing bytes are refused as well.
  if (!read || in.peek() != EOF) {
    SDL_FreeSurface(surface);
    return bad(read ? "is longer than its pixels" : "is cut short");
  }
  if (Checksum(*surface) != header.checksum) {
    SDL_FreeSurface(surface);
    return bad("is damaged");
  }
  // Used now: the trim keeps it over older ones.
  std::error_code ec;
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
  return surface;
}

// Every regular file directly in the folder counts, including temporaries left behind by an
// interrupted Store. A missing folder simply gives a total of 0.
void RasterDiskCache::Trim(uintmax_t maxBytes) const {
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    uintmax_t size;
  };
  std::vector<Entry> entries;
  uintmax_t total = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    Entry e{it->path(), it->last_write_time(ec), it->file_size(ec)};
    // A file that vanished meanwhile is skipped; the increment that follows resets ec, so the scan
    // goes on.
    if (ec) continue;
    total += e.size;
    entries.push_back(std::move(e));
  }
  if (total <= maxBytes) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  for (const Entry& e : entries) {
    if (total <= maxBytes) break;
    // Only a file really removed lowers the total; if one cannot be deleted, the loop moves on to
    // the next oldest.
    if (std::filesystem::remove(e.path, ec)) total -= e.size;
  }
}

void RasterDiskCache::Store(uint64_t contentHash, int width, int height, SDL_Surface& surface) {
  if (!Enabled()) return;
  // Once per object, and before the new entry is written, so entries added later in the run can
  // take the folder past the limit until another run trims it.
  if (!trimmed_) {
    trimmed_ = true;
    Trim(MAX_BYTES);
  }
  // The rasteriser's own format is already RGBA32: then nothing is copied.
  SDL_Surface* converted = nullptr;
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
    converted = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return;
  }
  // From here on everything uses rgba, which may refer to the converted copy; that copy is
  // therefore freed only after its last row is written.
  const SDL_Surface& rgba = converted ? *converted : surface;
  Header header{};
  std::memcpy(header.magic, MAGIC, sizeof MAGIC);
  header.format = FORMAT_VERSION;
  header.rasteriser = RasteriserVersion();
  header.contentHash = contentHash;
  header.boxWidth = width;
  header.boxHeight = height;
  // The raster's real size, which can be smaller than the box in the key: a square picture in a
  // 200×100 box may be 100×100.
  header.width = rgba.w;
  header.height = rgba.h;
  header.checksum = Checksum(rgba);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path path = EntryPath(contentHash, width, height);
  // Written beside and renamed: a reader never sees half an entry.  Not synced: a crash only
  // loses a cache entry, which the checksum then refuses.
  const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
  {
    // The process id in the name keeps two running games from writing the same temporary, and the
    // enclosing block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    const size_t row = static_cast<size_t>(rgba.w) * 4;
    for (int y = 0; y < rgba.h && out; ++y)
      out.write(static_cast<const char*>(rgba.pixels) + y * rgba.pitch, static_cast<std::streamsize>(row));
    if (converted) SDL_FreeSurface(converted);
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  // The rename replaces an existing entry of the same key in one step; if it fails, the temporary
  // is removed and any old entry stays.
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace pawlish
