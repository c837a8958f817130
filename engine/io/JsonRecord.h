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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/ContentReader.h"

namespace pawlish {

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
bool FromJsonValue(const ContentReader& value, T& out, std::string& error);
template <class T>
bool FromJsonValue(const Json& j, T& out, std::string& error, std::string_view path = "record") {
  return FromJsonValue(ContentReader(j, {}, std::string(path)), out, error);
}

template <class T>
Json WriteRecord(const T& record) {
  Json j = Json::object();
  auto visit = [&j](const char* name, const auto& field) { j[name] = ToJsonValue(field); };
  const_cast<T&>(record).Fields(visit);
  return j;
}

// Field by field from `value`, which names itself in warnings ("playerData", "gameData.lives").
template <class T>
void OverwriteRecord(T& record, const ContentReader& value) {
  if (!value.IsObject()) {
    Log::Warning(value.Where() + ": expected a JSON object, got " + value.TypeName() + "; nothing read");
    return;
  }
  auto visit = [&](const char* name, auto& field) {
    const ContentReader entry = value[name];
    if (!entry.Exists()) return;
    using F = std::decay_t<decltype(field)>;
    F read = field;  // nested records start from their current values
    std::string error;
    if (FromJsonValue(entry, read, error)) {
      field = std::move(read);
    } else {
      Log::Warning(entry.Where() + ": " + error + "; kept the previous value");
    }
  };
  record.Fields(visit);
}

// `what` names the record in warnings ("playerData", "gameData").
template <class T>
void OverwriteRecord(T& record, const Json& j, std::string_view what = "record") {
  OverwriteRecord(record, ContentReader(j, {}, std::string(what)));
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
bool FromJsonValue(const ContentReader& value, T& out, std::string& error) {
  using namespace json_detail;
  auto wrong = [&](const char* expected) {
    error = std::string("expected ") + expected + ", got " + value.TypeName();
    return false;
  };
  if constexpr (IsRecord<T>::value) {
    // Nested records overwrite field by field: a bad leaf is skipped, its siblings still read.
    if (!value.IsObject()) return wrong("object");
    OverwriteRecord(out, value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!value.IsArray()) return wrong("array");
    T result;
    result.reserve(value.Size());
    for (size_t i = 0; i < value.Size(); ++i) {
      typename T::value_type e{};
      std::string inner;
      if (!FromJsonValue(value[i], e, inner)) {
        error = "[" + std::to_string(i) + "]: " + inner;
        return false;
      }
      result.push_back(std::move(e));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (value.Exists() && value.Value()->is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type v = out.value_or(typename T::value_type{});
    if (!FromJsonValue(value, v, error)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsSharedPtr<T>::value) {
    using Pointee = typename T::element_type;
    Pointee v = out ? *out : Pointee{};
    if (!FromJsonValue(value, v, error)) return false;
    out = std::make_shared<Pointee>(std::move(v));
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!value.IsObject()) return wrong("object");
    T result;
    for (auto it = value.Value()->begin(); it != value.Value()->end(); ++it) {
      typename T::mapped_type v{};
      std::string inner;
      if (!FromJsonValue(value[it.key()], v, inner)) {
        error = it.key() + ": " + inner;
        return false;
      }
      result[it.key()] = std::move(v);
    }
    out = std::move(result);
    return true;
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_enum_v<T> ||
                       std::is_arithmetic_v<T>) {
    return value.Read(out, error);
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type in a JSON record");
  }
}

}  // namespace pawlish
