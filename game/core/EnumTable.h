#pragma once
// Name <-> value tables for the game's integer enumerations.  An enumeration opts in by
// specialising EnumTable<E> with `entries`, a constexpr array of {value, authored name} in
// value order.  The names are the authored ones because they appear in log lines and content.
#include <ostream>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pawlish {

template <class E>
struct EnumEntry {
  E value;
  const char* name;
};

template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::entries; };

namespace enum_detail {
// Text of a value with no authored name ("17"); the pointer stays valid for the whole run.
const char* NumberText(long long value);
}  // namespace enum_detail

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return EnumTable<E>::entries;
}

// Authored name, or the number for a value outside the table (read from a damaged record).
template <NamedEnum E>
const char* ToString(E value) {
  for (const auto& e : EnumEntries<E>())
    if (e.value == value) return e.name;
  return enum_detail::NumberText(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// Exact, case-sensitive match on the authored name; `out` is untouched on failure.
template <NamedEnum E>
bool TryParse(std::string_view text, E& out) {
  for (const auto& e : EnumEntries<E>()) {
    if (text == e.name) {
      out = e.value;
      return true;
    }
  }
  return false;
}

// A value the table knows (integers read from content may be anything).
template <NamedEnum E>
constexpr bool IsDefined(E value) {
  for (const auto& e : EnumEntries<E>())
    if (e.value == value) return true;
  return false;
}

template <NamedEnum E>
std::vector<E> AllValues() {
  std::vector<E> values;
  values.reserve(EnumEntries<E>().size());
  for (const auto& e : EnumEntries<E>()) values.push_back(e.value);
  return values;
}

// Test failure messages and ad-hoc logging print the authored name.
template <NamedEnum E>
std::ostream& operator<<(std::ostream& os, E value) {
  return os << ToString(value);
}

}  // namespace pawlish
