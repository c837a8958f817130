#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace pawlish {

// Appends to a record of what happened that readers (tests, the driver) look back on.  Once it
// holds `limit` entries the older half goes, so a long run keeps a bounded amount.
template <class T>
void AppendRecent(std::vector<T>& history, T value, size_t limit) {
  if (history.size() >= limit) history.erase(history.begin(), history.begin() + static_cast<long>(limit / 2));
  history.push_back(std::move(value));
}

}  // namespace pawlish
