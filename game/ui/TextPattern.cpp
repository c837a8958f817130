/*
 * Fills a value into each placeholder of a pattern; the search goes on behind the inserted value,
 * so a placeholder inside it stays.
 */
#include "game/ui/TextPattern.h"

namespace pawlish {

std::string ReplacePattern(std::string pattern, const std::string& value) {
  for (size_t at = pattern.find("<N>"); at != std::string::npos; at = pattern.find("<N>", at + value.size()))
    pattern.replace(at, 3, value);
  return pattern;
}

std::string ReplaceCount(std::string pattern, int count) { return ReplacePattern(std::move(pattern), std::to_string(count)); }

}  // namespace pawlish
