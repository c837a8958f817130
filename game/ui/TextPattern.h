#pragma once
// Texts made from a pattern with "<N>" where the value goes ("x<N>", "<N> seconds more").
#include <string>

namespace pawlish {

std::string ReplacePattern(std::string pattern, const std::string& value);
std::string ReplaceCount(std::string pattern, int count);

}  // namespace pawlish
