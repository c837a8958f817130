#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace pawlish {

// The game's faces at the pixel sizes and outline widths asked for: Quicksand (Medium for body
// text, Bold for headings) found in the usual font folders, or a common sans face when it is
// missing.  The files are read once; fonts are opened from memory per size.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Available() const { return !regular_.empty(); }
  // Null when no font is available or the size cannot be opened.
  TTF_Font* Get(bool bold, int pixels, int outline = 0);

  // Where to look: PAWLISH_FONT_DIR first, then the system and user font folders.
  static std::vector<std::filesystem::path> SearchFolders();
  // The first of `names` found in `folders` (directly, then anywhere below them).
  static std::filesystem::path Find(const std::vector<std::filesystem::path>& folders,
                                    const std::vector<std::string>& names);

 private:
  std::string regular_, bold_;  // file bytes; bold_ empty: the regular face emboldened
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
};

}  // namespace pawlish
