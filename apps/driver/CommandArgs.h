/*
 * Helpers that take one field out of a parsed command and check its kind. The typed readers go
 * through FindArg, so "absent" means the same to them; TimeArg is handed a value that the caller
 * has already found. Failures are thrown as CommandError, which Driver::RunLine turns into an
 * error line.
 */
#pragma once
// Reading the fields of a driver command: absent fields take their default, a field of the wrong
// kind is an error the driver reports for that line.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/io/JsonRecord.h"

namespace pawlish {

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An explicit null counts as absent, so {"seed": null} gives the default. The pointer leads into
// `command` and is good only as long as that object lives unchanged.
inline const Json* FindArg(const Json& command, const char* key) {
  auto it = command.find(key);
  return it == command.end() || it->is_null() ? nullptr : &*it;
}

inline double NumberArg(const Json& command, const char* key, double fallback) {
  const Json* value = FindArg(command, key);
  if (!value) return fallback;
  if (!value->is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
  return value->get<double>();
}

inline long long IntegerArg(const Json& command, const char* key, long long fallback) {
  const Json* value = FindArg(command, key);
  if (!value) return fallback;
  if (value->is_number_integer()) return value->get<long long>();
  if (value->is_number_float()) {
    // Only whole numbers a long long holds: converting 1e300 would be undefined.
    const double d = value->get<double>();
    // 2^63 is exact as a double while 2^63 - 1 is not, hence the strict upper and inclusive lower
    // bound. So 3.0 gives 3, while 3.5 and 1e300 fall through to the throw.
    constexpr double LIMIT = 9223372036854775808.0;  // 2^63
    if (std::floor(d) == d && d >= -LIMIT && d < LIMIT) return static_cast<long long>(d);
  }
  throw CommandError(std::string("\"") + key + "\" must be a whole number");
}

inline bool BoolArg(const Json& command, const char* key, bool fallback) {
  const Json* value = FindArg(command, key);
  if (!value) return fallback;
  if (!value->is_boolean()) throw CommandError(std::string("\"") + key + "\" must be true or false");
  return value->get<bool>();
}

inline std::string StringArg(const Json& command, const char* key, const std::string& fallback) {
  const Json* value = FindArg(command, key);
  if (!value) return fallback;
  if (!value->is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
  return value->get<std::string>();
}

// There is no fallback here: callers test for the field first and pass `what` as the already
// quoted name for the message.
inline DateTime TimeArg(const Json& value, const std::string& what) {
  DateTime t;
  if (!value.is_string() || !DateTime::ParseIso(value.get<std::string>(), t))
    throw CommandError(what + " must be a time such as \"2026-12-23T10:00:00\"");
  return t;
}

}  // namespace pawlish
