#pragma once
#include <cstddef>
#include <vector>

namespace pawlish {

// One word of a paragraph: its width, and its width with the spaces after it.
struct WordWidth {
  float word = 0;
  float full = 0;
};

// Where each line of a paragraph starts (indices into `words`, the first 0) when it wraps at
// `maxWidth` (0 or less: one line).  A word that does not fit starts the next line unless it is
// the line's first.  A last line holding one word alone is avoided where a narrower wrap with
// as many lines gives it company: the lines then come out about evenly long.
std::vector<size_t> BreakLines(const std::vector<WordWidth>& words, float maxWidth);

}  // namespace pawlish
