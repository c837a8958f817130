// The game rasterises content/art with SDL2_image (nanosvg), which silently skips what it does
// not understand.  These checks load every picture the same way and hold the art conventions.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// An environment variable that is set but empty counts as unset, so the folder compiled into the
// test is used instead.
fs::path ArtDir() {
  const char* env = std::getenv("PAWLISH_CONTENT_DIR");
  return fs::path(env && *env ? env : PAWLISH_SOURCE_CONTENT_DIR) / "art";
}

std::vector<std::string> AllPictures() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(ArtDir())) {
    if (entry.path().extension() == ".svg") {
      // generic_string writes forward slashes on every platform, which the prefix tests such as
      // "salon/" rely on.
      files.push_back(fs::relative(entry.path(), ArtDir()).generic_string());
    }
  }
  // Directory iteration has no defined order; sorting keeps failures in the same sequence from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadText(const std::string& relative) {
  std::ifstream in(ArtDir() / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A picture rasterised at its own size, as the game does: RGBA bytes, row by row.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  // Four bytes per pixel with alpha last: at width 10, pixel (3, 2) is number 23, so its alpha is
  // byte 4 * 23 + 3 = 95. The coordinates are not checked, so callers stay inside width and
  // height.
  unsigned char Alpha(int x, int y) const { return rgba[4 * (static_cast<size_t>(y) * width + x) + 3]; }
  // Alpha of 16 or less out of 255 counts as empty, so the faintest antialiased edge pixels do not
  // widen a shape's bounds or count.
  bool Opaque(int x, int y) const { return Alpha(x, y) > 16; }
};

// Size 0 by 0 asks SDL_image for the picture's own dimensions. The stream reads straight from
// `data` without copying it, and is closed here because the loader leaves it open. Returns null
// when loading or converting fails.
std::unique_ptr<Coverage> RasteriseText(const std::string& data) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 0, 0);
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  auto coverage = std::make_unique<Coverage>();
  coverage->width = rgba->w;
  coverage->height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row may be padded, making pitch larger than 4 * w. Copying only the pixels of each
    // row leaves `rgba` tightly packed, as Alpha's index formula expects.
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    coverage->rgba.insert(coverage->rgba.end(), row, row + 4 * rgba->w);
  }
  SDL_FreeSurface(rgba);
  return coverage;
}

// Several tests look at the same pictures, so each is rasterised once per run. A failure is cached
// as null too. The pointer stays valid until the program ends, since entries are never removed and
// later insertions do not move them.
const Coverage* Raster(const std::string& relative) {
  static std::map<std::string, std::unique_ptr<Coverage>> cache;
  auto it = cache.find(relative);
  if (it == cache.end()) it = cache.emplace(relative, RasteriseText(ReadText(relative))).first;
  return it->second.get();
}

long OpaqueCount(const Coverage& picture) {
  long count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) count += picture.Opaque(x, y);
  }
  return count;
}

// compare clips the length to what `text` holds, so a text shorter than the prefix is simply
// unequal.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(ArtTest, EveryPictureRasterisesWithVisiblePixels) {
  const auto files = AllPictures();
  // Without this floor an almost empty folder would pass, as the loop would have little or nothing
  // to check.
  ASSERT_GT(files.size(), 100u) << "art folder not found at " << ArtDir();
  for (const auto& file : files) {
    const Coverage* picture = Raster(file);
    ASSERT_NE(picture, nullptr) << file << ": " << SDL_GetError();
    ASSERT_GT(picture->width, 0) << file;
    ASSERT_GT(picture->height, 0) << file;
    // More than one pixel in fifty must be opaque: a 100 x 100 picture needs at least 201.
    EXPECT_GT(OpaqueCount(*picture), static_cast<long>(picture->width) * picture->height / 50)
        << file << " is (nearly) empty";
  }
}

// nanosvg draws nothing (or the wrong thing) for these, without an error.
TEST(ArtTest, PicturesUseOnlyWhatTheRasteriserDraws) {
  const std::vector<std::string> unsupported = {
      "<text",  "<tspan", "<filter", "<mask",    "<clipPath", "<use",   "<style",  "<image",
      "<pattern", "<symbol", "<foreignObject", "filter=", "mask=", "clip-path=", "rgba(", "hsl("};
  // In bounding-box units nanosvg reads a bare 0.5 as half a pixel; only percentages scale.
  const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
  // The closing quote must follow the number directly, so cx="50%" passes while cx="0.5" matches.
  // A plain x1="0" matches as well and has to be written as 0%.
  const std::regex bareFraction(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="-?[0-9.]+")");
  const std::regex reference(R"(url\(#([^)]+)\))");
  for (const auto& file : AllPictures()) {
    const std::string text = ReadText(file);
    for (const auto& token : unsupported) {
      EXPECT_EQ(text.find(token), std::string::npos) << file << " uses " << token;
    }
    for (std::sregex_iterator it(text.begin(), text.end(), gradient), end; it != end; ++it) {
      const std::string tag = it->str();
      // With userSpaceOnUse the coordinates are in the drawing's own units, where bare numbers are
      // correct.
      if (tag.find("userSpaceOnUse") != std::string::npos) continue;
      EXPECT_FALSE(std::regex_search(tag, bareFraction)) << file << ": " << tag;
    }
    // Each url(#name) needs an id="name" somewhere in the same file, before or after its use.
    for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
      EXPECT_NE(text.find("id=\"" + (*it)[1].str() + "\""), std::string::npos)
          << file << " refers to a missing " << it->str();
    }
  }
}

// The game sizes pictures from width/height, and the anchors assume a 0,0 origin.
TEST(ArtTest, FrameStartsAtOriginAndMatchesItsSize) {
  const std::regex root(R"(<svg\b[^>]*>)");
  // The three attributes must stand next to each other in this order, in whole numbers. Groups 1
  // and 2 are the size, 3 and 4 the viewBox, so width="128" height="96" must go with viewBox="0 0
  // 128 96".
  const std::regex size(R"re(\bwidth="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)")re");
  for (const auto& file : AllPictures()) {
    const std::string text = ReadText(file);
    std::smatch tag, numbers;
    ASSERT_TRUE(std::regex_search(text, tag, root)) << file;
    const std::string svg = tag.str();
    ASSERT_TRUE(std::regex_search(svg, numbers, size)) << file << ": " << svg;
    EXPECT_EQ(numbers[1], numbers[3]) << file;
    EXPECT_EQ(numbers[2], numbers[4]) << file;
  }
}

// An unclosed group shifts or drops everything after it without a complaint.
TEST(ArtTest, ElementsAreBalanced) {
  // Group 1 holds the slash of a closing tag, group 2 the name and group 3 the slash of a
  // self-closing tag. The lazy middle part leaves that last slash for group 3. Declarations such
  // as <?xml are passed over, because a letter must follow the bracket.
  const std::regex tagPattern(R"(<(/?)([A-Za-z]+)[^>]*?(/?)>)");
  for (const auto& file : AllPictures()) {
    std::string text = ReadText(file);
    // Tags inside comments must not count. [\s\S] is used because a dot does not match line breaks
    // here, and comments may span lines.
    text = std::regex_replace(text, std::regex(R"(<!--[\s\S]*?-->)"), "");
    // A stack of the elements still open. In <svg><g></svg> the closing svg meets g on top, which
    // is a mismatch; names left over at the end are unclosed elements.
    std::vector<std::string> open;
    bool balanced = true;
    for (std::sregex_iterator it(text.begin(), text.end(), tagPattern), end; it != end; ++it) {
      const std::string name = (*it)[2];
      if ((*it)[3] == "/") continue;
      if ((*it)[1] != "/") {
        open.push_back(name);
      } else if (open.empty() || open.back() != name) {
        balanced = false;
        break;
      } else {
        open.pop_back();
      }
    }
    EXPECT_TRUE(balanced && open.empty()) << file << " has unbalanced elements";
  }
}

TEST(ArtTest, NamedPicturesExist) {
  std::vector<std::string> names = {
      "salon/background.svg", "salon/reception_counter.svg", "salon/bath.svg",
      "salon/bath_working.svg", "salon/grooming_table.svg", "salon/grooming_table_working.svg",
      "salon/food_dispenser.svg", "salon/food_dispenser_working.svg",
      "salon/food_packet_place.svg", "salon/shelf.svg", "salon/pet_cushion.svg",
      "salon/exit_door.svg", "salon/plant.svg", "salon/surround.svg", "pets/cat1.svg", "pets/dog1.svg", "pets/dog2.svg",
      "pets/bubbles.svg", "visitors/barry.svg", "visitors/lizy.svg", "visitors/nolan.svg",
      "visitors/stacy.svg", "assistant/assistant.svg", "characters/README.md",
      "characters/rig.json"};
  // Each level adds six names, two worn by pets and four items, so 36 in all.
  for (int level = 1; level <= 6; ++level) {
    const std::string n = std::to_string(level);
    for (const std::string set : {"pets/hat", "pets/scarf"}) names.push_back(set + n + ".svg");
    for (const std::string set : {"items/toy1_", "items/toy2_", "items/toy3_", "items/food_"}) {
      names.push_back(set + n + ".svg");
    }
  }
  for (const char* icon :
       {"coin", "coins_pile", "coins_bag", "coins_chest", "gem", "gems_pile", "gems_bag",
        "gems_chest", "life", "infinite_lives", "like", "smile", "booster_charge_up",
        "booster_speed_up", "booster_double_up", "powerup_patience", "patience_green",
        "patience_yellow", "patience_red", "checkmark", "cross", "clock", "gift", "lock", "plus",
        "star", "upgrade_bath", "upgrade_grooming_table", "upgrade_grooming_style",
        "upgrade_food_dispenser", "upgrade_pet_food", "upgrade_toys", "daily_day", "ad", "sound", "music", "fullscreen",
        "gems_handful"}) {
    names.push_back(std::string("icons/") + icon + ".svg");
  }
  for (const char* ui :
       {"timer_ring", "timer_ring_back", "order_bubble", "badge", "panel", "popup_frame",
        "badge_wide", "button_green", "button_blue", "button_red", "button_yellow", "button_round", "bar_back",
        "bar_fill", "banner", "hud_panel", "rays", "blick", "bundle_card", "system_sheet", "system_button",
        "system_button_plain", "system_button_warning"}) {
    names.push_back(std::string("ui/") + ui + ".svg");
  }
  // EXPECT rather than ASSERT, so that one run lists every missing file.
  for (const auto& name : names) EXPECT_TRUE(fs::exists(ArtDir() / name)) << name << " is missing";
}

// Stations, characters and items are placed by their bottom centre; icons are centred.
TEST(ArtTest, PicturesSitOnTheirAnchor) {
  // Standing: touches the ground line at its centre.  Resting: touches the ground line and is
  // centred, but may lean (a bone lies on one knob).  Centred: the middle of the frame.
  enum class Anchor { Standing, Resting, Centred };
  struct Rule {
    std::string prefix;
    Anchor anchor;
  };
  // The first matching prefix decides. Pictures that match none, such as those in ui/, are not
  // checked for an anchor.
  const std::vector<Rule> rules = {
      {"salon/", Anchor::Standing},   {"visitors/", Anchor::Standing}, {"assistant/", Anchor::Standing},
      {"pets/cat1", Anchor::Standing}, {"pets/dog", Anchor::Standing},  {"items/", Anchor::Resting},
      {"icons/", Anchor::Centred}};
  const std::vector<std::string> flat = {"salon/background.svg", "salon/surround.svg", "salon/rug.svg"};
  for (const auto& file : AllPictures()) {
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const Rule& r) { return StartsWith(file, r.prefix); });
    if (rule == rules.end() || std::find(flat.begin(), flat.end(), file) != flat.end()) continue;
    const Coverage* picture = Raster(file);
    ASSERT_NE(picture, nullptr) << file;
    // The bounds start inside out, so the first opaque pixel sets all four. If there is none,
    // right stays at -1 and the assertion after the loops stops the test.
    int left = picture->width, right = -1, top = picture->height, bottom = -1;
    for (int y = 0; y < picture->height; ++y) {
      for (int x = 0; x < picture->width; ++x) {
        if (!picture->Opaque(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << file;
    const double w = picture->width, h = picture->height;
    if (rule->anchor != Anchor::Centred) {
      // The lowest opaque row must lie in about the last 6% of the frame: at height 100 it is row
      // 93 or below, with 99 the last. The -1 turns a height into a row index.
      EXPECT_GE(bottom, h * 0.94 - 1) << file << " floats above its ground line";
    }
    if (rule->anchor == Anchor::Standing) {
      // Where it touches the ground, the contact is centred.
      long sum = 0, count = 0;
      // Averages x over the opaque pixels of the bottom 15%, so a raised arm or tail higher up has
      // no influence. At width 200 the mean must fall between 76 and 124.
      for (int y = static_cast<int>(h * 0.85); y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
          if (picture->Opaque(x, y)) sum += x, ++count;
        }
      }
      ASSERT_GT(count, 0) << file;
      EXPECT_NEAR(static_cast<double>(sum) / count, w / 2, w * 0.12) << file << " stands off-centre";
    } else {
      // Here the middle of the whole outline counts, not its contact with the ground, which is why
      // a leaning item passes. At width 100 it may lie from 42 to 58.
      EXPECT_NEAR((left + right) / 2.0, w / 2, w * 0.08) << file << " is off-centre horizontally";
    }
    if (rule->anchor == Anchor::Centred) {
      EXPECT_NEAR((top + bottom) / 2.0, h / 2, h * 0.08) << file << " is off-centre vertically";
    }
  }
}

// A character part is drawn in its still picture's coordinates and shifted into its own frame;
// a frame too small cuts the part off wherever the skeleton draws it.
TEST(ArtTest, CharacterPartFramesHoldTheirWholeDrawing) {
  // Group 1 keeps any attributes written before width, so they can be put back unchanged when the
  // tag is rebuilt.
  const std::regex frame(R"re(<svg([^>]*)width="(\d+)" height="(\d+)" viewBox="0 0 \d+ \d+")re");
  const std::regex shift(R"re(<g transform="translate\((-?\d+) (-?\d+)\)">)re");
  constexpr int MARGIN = 60;
  int parts = 0;
  for (const auto& file : AllPictures()) {
    if (!StartsWith(file, "characters/")) continue;
    ++parts;
    const std::string text = ReadText(file);
    std::smatch size, offset;
    ASSERT_TRUE(std::regex_search(text, size, frame)) << file;
    ASSERT_TRUE(std::regex_search(text, offset, shift)) << file << " has no translate(-X -Y) group";
    // The same drawing is rendered again with 60 units of room on every side. A 100 x 80 frame
    // with translate(-30 -20) becomes 220 x 200 with translate(30 40), so anything the real frame
    // cuts off shows up as extra opaque pixels.
    const int w = std::stoi(size[2]) + 2 * MARGIN, h = std::stoi(size[3]) + 2 * MARGIN;
    std::string roomy = text;
    // Both positions were measured in the unchanged text. The group comes after the svg tag, so it
    // is replaced first; the other order would shift its position.
    roomy.replace(offset.position(0), offset.length(0),
                  "<g transform=\"translate(" + std::to_string(std::stoi(offset[1]) + MARGIN) + " " +
                      std::to_string(std::stoi(offset[2]) + MARGIN) + ")\">");
    roomy.replace(size.position(0), size.length(0),
                  "<svg" + size[1].str() + "width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
                      std::to_string(h) + "\"");
    const auto whole = RasteriseText(roomy);
    const Coverage* framed = Raster(file);
    ASSERT_TRUE(whole && framed) << file;
    // Half a percent plus two pixels may differ, which leaves room for edge rounding: a whole
    // drawing of 10000 opaque pixels may lose 52.
    EXPECT_LE(OpaqueCount(*whole) - OpaqueCount(*framed), OpaqueCount(*whole) / 200 + 2)
        << file << ": its frame cuts part of the drawing off";
  }
  EXPECT_GT(parts, 50);
}

// Upgrade levels must look different from one another, not be a copy left in place.
TEST(ArtTest, LevelVariantsDifferFromEachOther) {
  for (const std::string set :
       {"items/toy1_", "items/toy2_", "items/toy3_", "items/food_", "pets/hat", "pets/scarf"}) {
    for (int level = 1; level <= 6; ++level) {
      // Starting above `level` compares each pair once, 15 pairs for each set.
      for (int other = level + 1; other <= 6; ++other) {
        const std::string a = set + std::to_string(level) + ".svg";
        const std::string b = set + std::to_string(other) + ".svg";
        const Coverage* first = Raster(a);
        const Coverage* second = Raster(b);
        ASSERT_TRUE(first && second) << a << ", " << b;
        // Equal byte counts keep the index below within both pictures.
        ASSERT_EQ(first->rgba.size(), second->rgba.size()) << a << " and " << b << " differ in size";
        long changed = 0;
        for (size_t i = 0; i < first->rgba.size(); i += 4) {
          int difference = 0;
          // The bytes are promoted to int before subtracting, so the difference can be negative
          // and abs is meaningful. A pixel counts as changed when its four channel differences add
          // up to more than 48; 16 on each of three channels is not enough.
          for (size_t c = 0; c < 4; ++c) difference += std::abs(first->rgba[i + c] - second->rgba[i + c]);
          changed += difference > 48;
        }
        // size / 4 is the number of pixels, so more than 5% must change: at least 501 in a 100 x
        // 100 picture.
        EXPECT_GT(changed, static_cast<long>(first->rgba.size() / 4 / 20))
            << a << " and " << b << " look almost the same";
      }
    }
  }
}

}  // namespace
}  // namespace pawlish
