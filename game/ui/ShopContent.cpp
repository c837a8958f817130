/*
 * Turns the shop's JSON file into bundle ids, rows of item ids and one display pattern for each
 * kind of content. Load reads the file and hands the document to Parse, which logs bad entries and
 * carries on with the rest, so a faulty file still gives a usable object. Current does this once
 * per game and keeps the result with that game. Patterns are stored by the numeric value of their
 * kind, an order that both Parse and PatternOf depend on.
 */
#include "game/ui/ShopContent.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

// Good ids keep their order, and rejected ones leave no gap: "a", "", "b" gives two ids and one
// logged error. A missing list is not reported.
std::vector<std::string> ReadIds(const ContentReader& list) {
  std::vector<std::string> ids;
  if (list.Exists() && !list.IsArray()) Log::Error(list.Message("expected a list of shopIds, got " + list.TypeName()));
  for (size_t i = 0; i < list.Size(); ++i) {
    std::string id, error;
    // An empty string reads without an error, which is why the message below picks its own text
    // when error is empty.
    if (list[i].Read(id, error) && !id.empty())
      ids.push_back(std::move(id));
    else
      Log::Error(list[i].Message(error.empty() ? "empty shopId" : error) + "; this entry is left out");
  }
  return ids;
}

}  // namespace

ShopContent ShopContent::Parse(const Json& document, const std::string& file) {
  ShopContent content;
  const ContentReader top(document, file);
  content.bundles = ReadIds(top["bundles"]);
  const ContentReader rows = top["itemRows"];
  // A row whose ids are all rejected is still added as an empty row, so later rows keep their
  // index.
  for (size_t r = 0; r < rows.Size(); ++r) content.itemRows.push_back(ReadIds(rows[r]));

  std::vector<bool> found(EnumEntries<ShopBundleItem>().size(), false);
  // Every kind first gets the bare count and no icon, and the file then overwrites these defaults.
  // Indexing by value works only while the enum's values run from 0 without gaps and its entries
  // are listed in that order.
  for (const auto& entry : EnumEntries<ShopBundleItem>())
    content.itemPatterns.push_back({entry.value, "<N>", ""});
  const ContentReader patterns = top["itemPatterns"];
  for (size_t i = 0; i < patterns.Size(); ++i) {
    const ContentReader p = patterns[i];
    std::string kindName, pattern, icon, error;
    ShopBundleItem kind{};
    // Without a valid kind there is no slot to write to, so the whole pattern is skipped. The
    // faults handled further down cost only the text or the icon.
    if (!p["shopBundleItem"].Read(kindName, error) || !TryParse(kindName, kind)) {
      Log::Error(p["shopBundleItem"].Message(error.empty() ? "no content kind \"" + kindName + "\"" : error) +
                 "; this pattern is left out");
      continue;
    }
    if (!p["counterTextPattern"].Read(pattern, error) || pattern.find("<N>") == std::string::npos) {
      Log::Error(p["counterTextPattern"].Message(error.empty() ? "no \"<N>\" for the count" : error) +
                 "; the bare count is shown");
      pattern = "<N>";
    }
    if (!p["itemIcon"].Read(icon, error)) Log::Error(p["itemIcon"].Message(error) + "; no icon is shown");
    const size_t at = static_cast<size_t>(kind);
    // Assigning by index means that when a kind is listed twice, the later entry replaces the
    // earlier one.
    content.itemPatterns[at] = {kind, pattern, icon.empty() ? "" : ui::Icon(icon)};
    found[at] = true;
  }
  // Reports the kinds that kept their default, so a forgotten entry shows up in the log.
  for (size_t k = 0; k < found.size(); ++k)
    if (!found[k])
      Log::Warning(file + ": no pattern for " + ToString(content.itemPatterns[k].shopBundleItem) + "; the bare count is shown");
  return content;
}

ShopContent ShopContent::Load(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto document = in ? ParseJson(text.str(), &error) : std::nullopt;
  if (!document || !document->is_object()) {
    // Picks the first cause that applies: the file could not be opened, it parsed but its top
    // level is not an object, or the parser gave an error.
    Log::Error(file + ": " + (!in ? "cannot read " + path.string() : document ? "expected an object" : error) +
               "; the shop lists nothing");
    // Parsing an empty object, rather than returning a blank ShopContent, still fills in the
    // default patterns that PatternOf needs.
    return Parse(Json::object(), file);
  }
  return Parse(*document, file);
}

const ShopContent& ShopContent::Current() {
  Game& game = Game::Current();
  // The content is stored in the game object, so another Game loads its own copy. A failed load is
  // stored as well and is not tried again for that game.
  if (const ShopContent* loaded = game.FindSingleton<ShopContent>()) return *loaded;
  return game.Emplace<ShopContent>(std::make_unique<ShopContent>(Load(game.ContentPath("shop.json"))));
}

const ShopContent::ItemPattern& ShopContent::PatternOf(ShopBundleItem kind) const {
  const size_t at = static_cast<size_t>(kind);
  // A value outside the table gets the first kind's pattern. The table must not be empty, which
  // holds for content that came from Parse.
  return at < itemPatterns.size() ? itemPatterns[at] : itemPatterns.front();
}

}  // namespace pawlish
