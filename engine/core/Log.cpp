/*
 * Sends each log line either to the capture active on the writing thread or to the shared log. The
 * shared state sits behind one mutex, which the readers and setters also take. A worker can hold
 * its lines in a LogCapture, and Replay later passes them through Write on another thread.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/RecentHistory.h"

namespace pawlish {
namespace {
struct LogState {
  std::mutex mutex;
  std::vector<LogLine> lines;
  bool echo = true;
  std::function<void(const LogLine&)> listener;
};
LogState& State() {
  static LogState state;
  return state;
}
constexpr size_t MAX_CAPTURED = 20000;
// One pointer per thread, so a capture on a worker does not affect lines written elsewhere.
thread_local LogCapture* threadCapture = nullptr;
}  // namespace

LogCapture::LogCapture() : outer_(threadCapture) { threadCapture = this; }
// Captures nest like a stack: each must end on the thread that made it, in reverse order of
// creation, or the wrong outer one is restored.
LogCapture::~LogCapture() { threadCapture = outer_; }

void LogCapture::Replay(const std::vector<LogLine>& lines) {
  for (const LogLine& line : lines) Log::Write(line.level, line.text);
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // A captured line reaches neither stderr, the stored lines nor the listener until it is
  // replayed.
  if (threadCapture) {
    threadCapture->lines_.push_back(std::move(line));
    return;
  }
  std::function<void(const LogLine&)> listener;
  {
    std::lock_guard lock(State().mutex);
    auto& s = State();
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    // The line is passed as a copy because the listener still needs it. At 20000 lines the oldest
    // 10000 go, leaving 10001 after this one.
    AppendRecent(s.lines, line, MAX_CAPTURED);
    // Copied under the lock and called after it, so a listener may use Log itself without
    // deadlocking on the mutex.
    listener = s.listener;
  }
  if (listener) listener(line);
}

std::vector<LogLine> Log::Lines() {
  std::lock_guard lock(State().mutex);
  return State().lines;
}

std::vector<std::string> Log::Texts() {
  std::lock_guard lock(State().mutex);
  std::vector<std::string> out;
  out.reserve(State().lines.size());
  for (auto& l : State().lines) out.push_back(l.text);
  return out;
}

bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  for (auto& l : State().lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
}

void Log::SetEchoToStderr(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

void Log::SetListener(std::function<void(const LogLine&)> listener) {
  std::lock_guard lock(State().mutex);
  State().listener = std::move(listener);
}

}  // namespace pawlish
