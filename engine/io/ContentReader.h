#pragma once
// Reading parsed JSON content with the way to every value, so a bad value is reported where it
// is: "salon.json: stations[3].slots[1].at: expected [x, y], got string".
//
//   ContentReader station = ContentReader(document, "salon.json")["stations"][3];
//   float delay = station["delayForSpawn"].Or(3.0f);     // absent or of another type: the fallback
//   std::string error;
//   if (!station["name"].Read(name, error)) Log::Error(station["name"].Message(error));
//
// A missing key or index gives a reader that is absent (Exists() false) but still knows its path.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace pawlish {

using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused: every copy, dump and comparison of a
// value recurses once per level, so a small hostile file could otherwise overflow the stack.
constexpr int MAX_JSON_DEPTH = 256;

// Parses text; on failure returns nullopt and sets `error` (never throws).  A document nested
// deeper than MAX_JSON_DEPTH is a failure with a warning in the log.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

class ContentReader {
 public:
  // `file` heads every place ("salon.json"); `root` is the top value's own name ("playerData"),
  // empty when the top is the file itself.
  explicit ContentReader(const Json& document, std::string file = {}, std::string root = {});

  bool Exists() const { return json_ != nullptr; }
  const Json* Value() const { return json_; }
  bool IsObject() const { return json_ && json_->is_object(); }
  bool IsArray() const { return json_ && json_->is_array(); }
  // The elements of an array; 0 for anything else.
  size_t Size() const { return IsArray() ? json_->size() : 0; }
  // "string", "number", …; "nothing" when absent.
  std::string TypeName() const { return json_ ? json_->type_name() : "nothing"; }

  ContentReader operator[](std::string_view key) const;
  ContentReader operator[](size_t index) const;

  // "stations[3].slots[1].at", and with the file in front: "salon.json: stations[3].slots[1].at".
  const std::string& Path() const { return path_; }
  std::string Where() const;
  // A log line about this value: "<where>: <what>".
  std::string Message(std::string_view what) const { return Where() + ": " + std::string(what); }

  // Strict reads: false with `error` ("expected number, got string") when the value is absent or
  // does not fit; `out` is then untouched.  A whole number beyond an integer's range saturates at
  // the nearest end, with a warning.  A float must be finite and within the type's range.
  bool Read(bool& out, std::string& error) const;
  bool Read(std::string& out, std::string& error) const;
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  bool Read(T& out, std::string& error) const;
  template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  bool Read(T& out, std::string& error) const;
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  bool Read(T& out, std::string& error) const;
  // Two numbers as [x, y].
  bool ReadPair(float& x, float& y, std::string& error) const;

  // Lenient read: the value when it reads, else the fallback, without a log line.
  template <class T>
  T Or(T fallback) const {
    std::string ignored;
    T value = fallback;
    return Read(value, ignored) ? value : fallback;
  }
  std::string Or(const char* fallback) const { return Or(std::string(fallback)); }

 private:
  ContentReader(const Json* json, std::string file, std::string path)
      : json_(json), file_(std::move(file)), path_(std::move(path)) {}
  bool Wrong(const char* expected, std::string& error) const;

  const Json* json_;
  std::string file_;
  std::string path_;
};

template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int>>
bool ContentReader::Read(T& out, std::string& error) const {
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
  if (!json_) return Wrong("integer", error);
  const Json& j = *json_;
  auto saturated = [&](T limit) {
    Log::Warning(Where() + ": " + j.dump() + " is outside the integer range; read as " + std::to_string(limit));
    out = limit;
    return true;
  };
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(hi)) return saturated(hi);
    out = static_cast<T>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<long long>();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<long long>(lo)) return saturated(lo);
    } else {
      if (v < 0) return saturated(lo);
    }
    if (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(hi)) return saturated(hi);
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d != std::trunc(d)) return Wrong("integer", error);  // also NaN and infinities
    if (d < static_cast<double>(lo)) return saturated(lo);
    if (d >= static_cast<double>(hi) + 1.0) return saturated(hi);
    out = static_cast<T>(d);
    return true;
  }
  return Wrong("integer", error);
}

template <class T, std::enable_if_t<std::is_enum_v<T>, int>>
bool ContentReader::Read(T& out, std::string& error) const {
  std::underlying_type_t<T> value{};
  if (!Read(value, error)) return false;
  out = static_cast<T>(value);
  return true;
}

template <class T, std::enable_if_t<std::is_floating_point_v<T>, int>>
bool ContentReader::Read(T& out, std::string& error) const {
  if (!json_ || !json_->is_number()) return Wrong("number", error);
  const double d = json_->get<double>();
  // Narrowing a double beyond the field's range has no defined result.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    return Wrong("finite number within range", error);
  out = static_cast<T>(d);
  return true;
}

}  // namespace pawlish
