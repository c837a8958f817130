#include "engine/io/JsonRecord.h"

namespace pawlish {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

}  // namespace pawlish
