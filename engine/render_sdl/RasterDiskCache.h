#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace pawlish {

// Rasters of vector pictures kept on disk between runs, so a second start copies pixels instead
// of parsing and filling SVGs.  An entry is named by the picture's content hash and the box it was
// rasterised for; it holds the raw RGBA pixels behind a header that repeats the key, the
// rasteriser's version and a checksum.  A bad entry (short, damaged, from another version) is
// said in the log, removed and made again from the SVG.
class RasterDiskCache {
 public:
  // Off (nothing read or written) with an empty folder.
  explicit RasterDiskCache(std::filesystem::path folder = {});

  // $XDG_CACHE_HOME/pawlish/rasters, else ~/.cache/pawlish/rasters; empty when neither is known.
  static std::filesystem::path UserFolder();
  static uint64_t Hash(std::string_view bytes);

  bool Enabled() const { return !folder_.empty(); }
  // The raster made for a width × height box of the picture with that content hash, as an
  // RGBA32 surface the caller frees; null when there is none (or it was bad).  `picture` names it
  // in the log.
  SDL_Surface* Load(const std::string& picture, uint64_t contentHash, int width, int height) const;
  // Keeps `surface` (any format) as that raster; a failure only costs the next start its time.
  // The first store of a run trims the folder to `maxBytes`, the entries used longest ago first.
  void Store(uint64_t contentHash, int width, int height, SDL_Surface& surface);
  std::filesystem::path EntryPath(uint64_t contentHash, int width, int height) const;
  // Removes the entries used longest ago until the folder holds at most `maxBytes`.
  void Trim(uintmax_t maxBytes) const;

  static constexpr uintmax_t MAX_BYTES = uintmax_t(256) << 20;

 private:
  std::filesystem::path folder_;
  bool trimmed_ = false;
};

}  // namespace pawlish
