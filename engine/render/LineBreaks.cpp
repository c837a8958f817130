/*
 * Wraps words greedily, then searches for a narrower width when the last line holds a single word.
 */
#include "engine/render/LineBreaks.h"

#include <cmath>

namespace pawlish {

namespace {

std::vector<size_t> Greedy(const std::vector<WordWidth>& words, float maxWidth) {
  std::vector<size_t> starts{0};
  float x = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    // Measured without trailing spaces, which may hang past the edge.
    if (maxWidth > 0 && x > 0 && x + words[i].word > maxWidth) {
      starts.push_back(i);
      x = 0;
    }
    x += words[i].full;
  }
  return starts;
}

bool LastLineAlone(const std::vector<size_t>& starts, size_t count) {
  return starts.size() > 1 && starts.back() + 1 == count;
}

}  // namespace

std::vector<size_t> BreakLines(const std::vector<WordWidth>& words, float maxWidth) {
  std::vector<size_t> starts = Greedy(words, maxWidth);
  if (!LastLineAlone(starts, words.size())) return starts;
  // The narrowest wrap that still needs no more lines (fewer lines never come from a narrower one).
  float narrow = 1, wide = std::floor(maxWidth);
  // Four words of 4 (5 with space) at width 15 split 3+1; the search ends at wide 9, giving 2+2.
  while (wide - narrow > 1) {
    const float mid = std::floor((narrow + wide) / 2);
    (Greedy(words, mid).size() <= starts.size() ? wide : narrow) = mid;
  }
  std::vector<size_t> balanced = Greedy(words, wide);
  // Counted again because the floored starting width was never tried and may need more lines.
  return balanced.size() == starts.size() && !LastLineAlone(balanced, words.size()) ? balanced : starts;
}

}  // namespace pawlish
