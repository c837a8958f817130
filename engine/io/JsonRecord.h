#pragma once
// Records as JSON objects in declaration order.  A record lists its stored fields once:
//
//   struct Goal {
//     LevelEventType eventType = LevelEventType::SERVE_CLIENTS;
//     int targetValue = 0;
//     template <class V> void Fields(V& v) { v("eventType", eventType); v("targetValue", targetValue); }
//   };
//
// WriteRecord writes those fields in that order; OverwriteRecord replaces the fields whose keys
// are present, keeps the absent ones, ignores unknown keys, and skips (with a warning) a value
// of the wrong JSON type instead of throwing or half-writing the field.  Enums are integers.
// A std::shared_ptr<T> field is written as its T; reading it makes a new T, so other holders of
// the old one are never changed through the record.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace pawlish {

using Json = nlohmann::ordered_json;

namespace json_detail {

template <class T, class = void>
struct IsRecord : std::false_type {};
struct NullVisitor {
  template <class F>
  void operator()(const char*, F&) {}
};
template <class T>
struct IsRecord<T, std::void_t<decltype(std::declval<T&>().Fields(std::declval<NullVisitor&>()))>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value);
template <class T>
bool FromJsonValue(const Json& j, T& out, std::string& error, std::string_view path = "record");

template <class T>
Json WriteRecord(const T& record) {
  Json j = Json::object();
  auto visit = [&j](const char* name, const auto& field) { j[name] = ToJsonValue(field); };
  const_cast<T&>(record).Fields(visit);
  return j;
}

// `what` names the record in warnings ("playerData", "gameData").
template <class T>
void OverwriteRecord(T& record, const Json& j, std::string_view what = "record") {
  if (!j.is_object()) {
    Log::Warning(std::string(what) + ": expected a JSON object, got " + j.type_name() + "; nothing read");
    return;
  }
  auto visit = [&](const char* name, auto& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    using F = std::decay_t<decltype(field)>;
    F value = field;  // nested records start from their current values
    std::string error;
    if (FromJsonValue(*it, value, error, std::string(what) + "." + name)) {
      field = std::move(value);
    } else {
      Log::Warning(std::string(what) + "." + name + ": " + error + "; kept the previous value");
    }
  };
  record.Fields(visit);
}

template <class T>
Json ToJsonValue(const T& value) {
  using namespace json_detail;
  if constexpr (IsRecord<T>::value) {
    return WriteRecord(value);
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : value) a.push_back(ToJsonValue(e));
    return a;
  } else if constexpr (IsOptional<T>::value) {
    return value ? ToJsonValue(*value) : Json(nullptr);
  } else if constexpr (IsSharedPtr<T>::value) {
    return value ? ToJsonValue(*value) : Json(nullptr);
  } else if constexpr (IsStringMap<T>::value) {
    Json o = Json::object();
    for (const auto& [k, v] : value) o[k] = ToJsonValue(v);
    return o;
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else {
    return Json(value);
  }
}

template <class T>
bool FromJsonValue(const Json& j, T& out, std::string& error, std::string_view path) {
  using namespace json_detail;
  auto wrong = [&](const char* expected) {
    error = std::string("expected ") + expected + ", got " + j.type_name();
    return false;
  };
  if constexpr (IsRecord<T>::value) {
    // Nested records overwrite field by field: a bad leaf is skipped, its siblings still read.
    if (!j.is_object()) return wrong("object");
    OverwriteRecord(out, j, path);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return wrong("array");
    T result;
    result.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      std::string inner;
      if (!FromJsonValue(j[i], e, inner, std::string(path) + "[" + std::to_string(i) + "]")) {
        error = "[" + std::to_string(i) + "]: " + inner;
        return false;
      }
      result.push_back(std::move(e));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type v = out.value_or(typename T::value_type{});
    if (!FromJsonValue(j, v, error, path)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsSharedPtr<T>::value) {
    using Pointee = typename T::element_type;
    Pointee v = out ? *out : Pointee{};
    if (!FromJsonValue(j, v, error, path)) return false;
    out = std::make_shared<Pointee>(std::move(v));
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return wrong("object");
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type v{};
      std::string inner;
      if (!FromJsonValue(it.value(), v, inner, std::string(path) + "." + it.key())) {
        error = it.key() + ": " + inner;
        return false;
      }
      result[it.key()] = std::move(v);
    }
    out = std::move(result);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return wrong("boolean");
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    // A whole number outside the field's type saturates at its end, with a warning, instead of
    // wrapping: the nearest value is what the field can hold of it.
    auto saturated = [&](I limit) {
      Log::Warning(std::string(path) + ": " + j.dump() + " is outside the integer range; read as " +
                   std::to_string(limit));
      out = static_cast<T>(limit);
      return true;
    };
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    if (j.is_number_unsigned()) {
      const auto u = j.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(hi)) return saturated(hi);
      out = static_cast<T>(static_cast<I>(u));
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      if constexpr (std::is_signed_v<I>) {
        if (v < static_cast<long long>(lo)) return saturated(lo);
      } else {
        if (v < 0) return saturated(lo);
      }
      if (static_cast<unsigned long long>(std::max(v, 0LL)) > static_cast<unsigned long long>(hi))
        return saturated(hi);
      out = static_cast<T>(static_cast<I>(v));
      return true;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (d != std::trunc(d)) return wrong("integer");  // also NaN and infinities
      if (d < static_cast<double>(lo)) return saturated(lo);
      if (d >= static_cast<double>(hi) + 1.0) return saturated(hi);
      out = static_cast<T>(static_cast<I>(d));
      return true;
    }
    return wrong("integer");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return wrong("number");
    const double d = j.get<double>();
    // Narrowing a double beyond the field's range has no defined result.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return wrong("finite number within range");
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return wrong("string");
    out = j.get<std::string>();
    return true;
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type in a JSON record");
  }
}

// Arrays and objects nested deeper than this are refused: every copy, dump and comparison of a
// value recurses once per level, so a small hostile file could otherwise overflow the stack.
constexpr int MAX_JSON_DEPTH = 256;

// Parses text; on failure returns nullopt and sets `error` (never throws).  A document nested
// deeper than MAX_JSON_DEPTH is a failure with a warning in the log.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace pawlish
