#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pawlish {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Diagnostic lines of the game.  Text is kept verbatim (rich-text tags included) because the
// lines are part of the game's observable behaviour.  Writes go to stderr unless muted, to an
// in-memory capture that tests and the driver read, and to any listener.
class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Captured lines since the last Clear.
  static std::vector<LogLine> Lines();
  static std::vector<std::string> Texts();
  static bool Contains(std::string_view fragment);
  static void Clear();

  static void SetEchoToStderr(bool echo);
  // One listener (the driver); called outside the lock, on the writing thread.
  static void SetListener(std::function<void(const LogLine&)> listener);
  static const char* LevelName(LogLevel level);
};

// While alive, lines written on the constructing thread are held here instead of being
// written, so work done on a worker can report them later, in order, on the game thread.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The held lines, leaving none.
  std::vector<LogLine> Take() { return std::move(lines_); }
  // Writes the given lines as if they were written now.
  static void Replay(const std::vector<LogLine>& lines);

 private:
  friend class Log;
  LogCapture* outer_;
  std::vector<LogLine> lines_;
};

}  // namespace pawlish
