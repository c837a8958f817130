#include "engine/io/JsonRecord.h"

#include <algorithm>

namespace pawlish {
namespace {

// Deepest nesting of arrays and objects, counting brackets outside strings.  Stops counting once
// past the limit, so a hostile document costs one linear scan.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > MAX_JSON_DEPTH) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (NestingDepth(text) > MAX_JSON_DEPTH) {
    const std::string reason = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    Log::Warning("JSON: a document of " + std::to_string(text.size()) + " bytes is " + reason + "; refused");
    if (error) *error = reason;
    return std::nullopt;
  }
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return std::optional<Json>(std::move(j));
}

}  // namespace pawlish
