/*
 * Parses JSON text behind a depth check and walks the result with readers that carry their own
 * path. Each step into a key or index makes a new reader, with a null value when there is nothing
 * there, so lookups can be chained and only the final read fails. Readers point into the parsed
 * document and do not own it, so it must outlive them.
 */
#include "engine/io/ContentReader.h"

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
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // Here deepest is one past the limit, which is all ParseJson needs to refuse the text.
      if (deepest > MAX_JSON_DEPTH) break;
    } else if (c == ']' || c == '}') {
      // Unbalanced closing brackets can take this below zero; the parser rejects such text later.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  // Checked on the raw text, so a value that is too deep is never built.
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

ContentReader::ContentReader(const Json& document, std::string file, std::string root)
    : json_(&document), file_(std::move(file)), path_(std::move(root)) {}

ContentReader ContentReader::operator[](std::string_view key) const {
  const Json* child = nullptr;
  if (IsObject()) {
    auto it = json_->find(key);
    if (it != json_->end()) child = &*it;
  }
  // The path grows even when the child is absent: "stations[3]" and "name" give
  // "stations[3].name".
  return ContentReader(child, file_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

ContentReader ContentReader::operator[](size_t index) const {
  const Json* child = IsArray() && index < json_->size() ? &(*json_)[index] : nullptr;
  return ContentReader(child, file_, path_ + "[" + std::to_string(index) + "]");
}

std::string ContentReader::Where() const {
  if (file_.empty()) return path_;
  return path_.empty() ? file_ : file_ + ": " + path_;
}

// Returns false in every case, so that a read can report and fail in one statement.
bool ContentReader::Wrong(const char* expected, std::string& error) const {
  error = std::string("expected ") + expected + ", got " + TypeName();
  return false;
}

bool ContentReader::Read(bool& out, std::string& error) const {
  if (!json_ || !json_->is_boolean()) return Wrong("boolean", error);
  out = json_->get<bool>();
  return true;
}

bool ContentReader::Read(std::string& out, std::string& error) const {
  if (!json_ || !json_->is_string()) return Wrong("string", error);
  out = json_->get<std::string>();
  return true;
}

bool ContentReader::ReadPair(float& x, float& y, std::string& error) const {
  float a = 0, b = 0;
  std::string inner;
  // Size() is 0 for anything but an array, which covers absent values too. The typed size_t{0}
  // keeps a literal 0 from also matching the string_view overload as a null pointer. Both numbers
  // go to locals first, so a bad second one leaves x and y untouched.
  if (Size() != 2 || !(*this)[size_t{0}].Read(a, inner) || !(*this)[size_t{1}].Read(b, inner))
    return Wrong("[x, y]", error);
  x = a;
  y = b;
  return true;
}

}  // namespace pawlish
