/*
 * Converts the configuration record to tidy JSON text and reads such documents back.
 * OverwriteGameData lays a parsed document over a record already in use, then puts back earlier
 * values where a picture or range check fails, which is why it takes its snapshots before
 * overwriting. LoadGameDataFile instead starts from a default record and keeps the pictures it
 * reads, warning about missing ones. Both depend on the record's own Pictures walk to find the
 * picture fields.
 */
#include "game/progress/GameDataDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/ParsedFileMemo.h"
#include "game/progress/GameDataRanges.h"

namespace pawlish {
namespace {

// Strings, numbers, booleans and null all count as scalar here.
bool IsScalar(const Json& j) { return !j.is_object() && !j.is_array(); }

void AppendNumber(double d, std::string& out) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Every float of the record is single precision; its shortest form reads back exactly.
  char buf[32];
#ifdef __cpp_lib_to_chars
  // Narrowing back to float is what keeps the text short: 0.2f widened to double is about
  // 0.200000003, but as a float it prints as 0.2.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
  const std::string_view text(buf, ec == std::errc() ? static_cast<size_t>(end - buf) : 0);
#else
  // The web build's library has no floating-point to_chars: the fewest digits that read back.
  const float f = static_cast<float>(d);
  int n = 0;
  // Nine significant digits are enough to restore any finite float, so the loop always ends on an
  // exact form; 0.2f already stops at one digit.
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  const std::string_view text(buf, n > 0 ? static_cast<size_t>(n) : 0);
#endif
  out += text;
  // A value of 30 prints as "30" and becomes "30.0", since a JSON reader would otherwise take it
  // for an integer. "1e+20" already has an exponent and stays as it is.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";  // still reads as a float
}

// Recursive. The value starts wherever the output currently ends; indent is the column for its
// closing bracket, and its children sit two spaces deeper.
void AppendTidy(const Json& j, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent) + 2, ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      // Dumping the key as a JSON string adds the quotes and any escapes it needs.
      out += pad + Json(it.key()).dump() + ": ";
      AppendTidy(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "}";
  } else if (j.is_array()) {
    if (j.empty()) {
      out += "[]";
      return;
    }
    // A single nested object or list is enough to put every element on its own line.
    const bool inline_ = std::all_of(j.begin(), j.end(), IsScalar);
    out += inline_ ? "[" : "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      if (i > 0) out += inline_ ? ", " : ",\n";
      if (!inline_) out += pad;
      AppendTidy(j[i], indent + 2, out);
    }
    if (!inline_) out += "\n" + std::string(static_cast<size_t>(indent), ' ');
    out += "]";
  } else if (j.is_number_float()) {
    AppendNumber(j.get<double>(), out);
  } else {
    out += j.dump();
  }
}

// Picture values by label ("toysUpgradesConfig[2].item1Sprite").
std::map<std::string, std::string> PictureValues(GameData& data) {
  // Holds copies, because the overwrite that follows replaces the strings they were read from.
  std::map<std::string, std::string> values;
  data.Pictures([&](const std::string& label, std::string& picture) { values[label] = picture; });
  return values;
}

}  // namespace

Json WriteGameDataDocument(const GameData& data) { return WriteRecord(data); }

std::string GameDataDocumentText(const GameData& data) {
  std::string out;
  AppendTidy(WriteGameDataDocument(data), 0, out);
  out += "\n";
  return out;
}

bool PictureExists(const std::filesystem::path& contentDir, const std::string& picture) {
  if (picture.empty()) return false;
  const std::filesystem::path relative(picture);
  // Joining a path with an absolute one discards the left side, which would drop contentDir. The
  // root name test also covers Windows forms such as "C:a.png", which are not absolute.
  if (relative.is_absolute() || relative.has_root_name()) return false;
  // Compares whole path components, so a file name like "a..b.png" is still accepted.
  for (const auto& part : relative)
    if (part == "..") return false;
  // With an error code the query returns false on a file system failure instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(contentDir / relative, ec);
}

bool OverwriteGameData(GameData& data, const Json& document, const std::filesystem::path& contentDir) {
  if (!document.is_object()) {
    Log::Warning(std::string("gameData: expected a JSON object, got ") + document.type_name() + "; nothing read");
    return false;
  }
  // Both snapshots must precede OverwriteRecord: this one supplies the range check, the next one
  // the picture check.
  const GameData previous = data;
  const auto before = PictureValues(data);
  OverwriteRecord(data, document, "gameData");
  data.Pictures([&](const std::string& label, std::string& picture) {
    auto old = before.find(label);
    // Labels carry the list index, so an entry beyond the old list's end has no earlier picture
    // and falls back to an empty one.
    const std::string previousPicture = old == before.end() ? std::string() : old->second;
    // An unchanged picture is accepted without looking at the disk, so art that was already
    // missing brings no new warning here.
    if (picture == previousPicture || PictureExists(contentDir, picture)) return;
    Log::Warning("gameData." + label + ": picture \"" + picture + "\" is not a file under " + contentDir.string() +
                 (previousPicture.empty() ? std::string("; left empty") : "; kept \"" + previousPicture + "\""));
    picture = previousPicture;
  });
  for (const std::string& line : KeepGameDataInRange(data, previous)) Log::Warning(line);
  return true;
}

std::optional<Json> ParseGameDataDocument(std::string_view documentText) {
  std::string error;
  auto document = ParseJson(documentText, &error);
  if (!document) Log::Warning("gameData: the document is " + error + "; nothing read");
  return document;
}

bool OverwriteGameDataFromText(GameData& data, std::string_view documentText, const std::filesystem::path& contentDir) {
  auto document = ParseGameDataDocument(documentText);
  // Text that does not parse stops here, leaving data untouched.
  return document && OverwriteGameData(data, *document, contentDir);
}

std::optional<GameData> LoadGameDataFile(const std::filesystem::path& file, const std::filesystem::path& contentDir) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("gameData: cannot read " + file.string() + "; using the built-in defaults");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Every game of a process (the driver's resets, tests) reads the same document: parsed once.
  static ParsedFileMemo<std::optional<GameData>> parsed;
  // Only work that depends on the text belongs in this callback. The picture check depends on the
  // disk and therefore runs outside it.
  std::optional<GameData> data = parsed.Get(file.string(), text.str(), [&](const std::string& document) {
    std::string error;
    auto json = ParseJson(document, &error);
    if (!json || !json->is_object()) {
      Log::Error("gameData: " + file.string() + " is " + (json ? "not a JSON object" : error) +
                 "; using the built-in defaults");
      return std::optional<GameData>();
    }
    // Starts from a default-constructed record, so keys absent from the file keep their code
    // defaults.
    std::optional<GameData> record(std::in_place);
    OverwriteRecord(*record, *json, "gameData");
    return record;
  });
  if (!data) return std::nullopt;
  // The authored pictures are the fallback of every later document, so they stay even when the
  // art is missing; the warning says what to fix.  Checked on every load: the art may change.
  data->Pictures([&](const std::string& label, std::string& picture) {
    if (!picture.empty() && !PictureExists(contentDir, picture))
      Log::Warning("gameData." + label + ": picture \"" + picture + "\" is not a file under " + contentDir.string());
  });
  return data;
}

}  // namespace pawlish
