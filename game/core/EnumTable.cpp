#include "game/core/EnumTable.h"

#include <map>
#include <mutex>
#include <string>

namespace pawlish::enum_detail {

const char* NumberText(long long value) {
  // Map nodes never move, so handed-out pointers stay valid; only damaged data gets here.
  static std::mutex mutex;
  static std::map<long long, std::string> texts;
  std::lock_guard lock(mutex);
  auto [it, inserted] = texts.try_emplace(value);
  if (inserted) it->second = std::to_string(value);
  return it->second.c_str();
}

}  // namespace pawlish::enum_detail
