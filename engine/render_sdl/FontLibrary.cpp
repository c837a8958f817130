/*
 * Locates the font files and reads them into memory once, at construction, then opens and caches
 * one TTF_Font per combination of weight, size and outline on demand. The open fonts keep reading
 * from the stored bytes, so regular_ and bold_ must not change while any font is open. SDL_ttf has
 * to be initialised before Get is called and shut down only after this object is gone.
 */
#include "engine/render_sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace pawlish {

namespace {

// In each list, earlier names are preferred; Find tries a name in every folder before it moves on
// to the next name.
const std::vector<std::string> REGULAR_NAMES = {"Quicksand-Medium.ttf", "Quicksand-Regular.ttf", "Quicksand[wght].ttf",
                                                "Quicksand-VariableFont_wght.ttf"};
const std::vector<std::string> BOLD_NAMES = {"Quicksand-Bold.ttf"};
const std::vector<std::string> FALLBACK_REGULAR = {"DejaVuSans.ttf", "LiberationSans-Regular.ttf", "FreeSans.ttf"};
const std::vector<std::string> FALLBACK_BOLD = {"DejaVuSans-Bold.ttf", "LiberationSans-Bold.ttf", "FreeSansBold.ttf"};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::SearchFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("PAWLISH_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/quicksand");
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.push_back(std::filesystem::path(data) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.push_back(std::filesystem::path(home) / ".fonts");
  }
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  return folders;
}

// The cheap direct lookups for all names come before any recursive scan. An empty path means
// nothing was found.
std::filesystem::path FontLibrary::Find(const std::vector<std::filesystem::path>& folders,
                                        const std::vector<std::string>& names) {
  std::error_code ec;
  for (const std::string& name : names)
    for (const auto& folder : folders)
      if (std::filesystem::is_regular_file(folder / name, ec)) return folder / name;
  for (const std::string& name : names) {
    for (const auto& folder : folders) {
      // A folder that does not exist sets ec, which skips the loop; constructing the next iterator
      // resets it, so the remaining folders are still searched.
      std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
      for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == name) return it->path();
    }
  }
  return {};
}

FontLibrary::FontLibrary() {
  const auto folders = SearchFolders();
  std::filesystem::path regular = Find(folders, REGULAR_NAMES);
  // The bold file is looked for only beside a regular Quicksand. Otherwise both weights come from
  // the fallback lists, so Quicksand headings are not mixed with another body face.
  std::filesystem::path bold = regular.empty() ? std::filesystem::path() : Find(folders, BOLD_NAMES);
  if (regular.empty()) {
    regular = Find(folders, FALLBACK_REGULAR);
    bold = Find(folders, FALLBACK_BOLD);
    Log::Warning(regular.empty() ? "render: no font found (install fonts-quicksand); texts are not drawn"
                                 : "render: the Quicksand font is missing (fonts-quicksand); using " + regular.string());
  }
  if (!regular.empty()) regular_ = ReadFile(regular);
  if (!bold.empty()) bold_ = ReadFile(bold);
}

FontLibrary::~FontLibrary() {
  // This runs before the members are destroyed, so the bytes are still there while the fonts
  // close.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(bool bold, int pixels, int outline) {
  if (!Available() || pixels < 1) return nullptr;
  // The key holds the weight asked for, not the file used: an emboldened regular face gets its own
  // entry and its style does not leak into body text.
  const auto key = std::make_tuple(bold, pixels, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& bytes = bold && !bold_.empty() ? bold_ : regular_;
  // SDL_RWFromConstMem does not copy the bytes. The 1 hands the stream to SDL_ttf, which closes it
  // with the font or when opening fails.
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
  if (font) {
    if (bold && bold_.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  } else {
    Log::Warning(std::string("render: cannot open the font at ") + std::to_string(pixels) + " px: " + TTF_GetError());
  }
  fonts_[key] = font;  // a failure is remembered too, so it is said once
  return font;
}

}  // namespace pawlish
