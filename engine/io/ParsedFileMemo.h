#pragma once
// What parsing a file's text gave, kept for the whole process: a new game reading the same
// authored file gets the earlier result without parsing again.  The result is reused only while
// the text is the same byte for byte (reading a file is cheap next to parsing it), and the log
// lines the first parse wrote are written again on each reuse, so a reuse reads like a parse.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace pawlish {

template <class T>
class ParsedFileMemo {
 public:
  // `parse(text)` makes the result on a miss; `key` names the file and anything else the result
  // depends on.
  template <class Parse>
  T Get(const std::string& key, const std::string& text, Parse&& parse) {
    {
      std::lock_guard lock(mutex_);
      auto it = entries_.find(key);
      if (it != entries_.end() && it->second.text == text) {
        LogCapture::Replay(it->second.lines);
        return it->second.value;
      }
    }
    std::vector<LogLine> lines;
    T value = [&] {
      LogCapture capture;
      T made = parse(text);
      lines = capture.Take();
      return made;
    }();
    LogCapture::Replay(lines);
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(key, Entry{text, value, std::move(lines)});
    return value;
  }

 private:
  struct Entry {
    std::string text;
    T value;
    std::vector<LogLine> lines;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace pawlish
