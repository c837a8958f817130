/*
 * Turns each event into one line of JSON on the calling thread and leaves the file work to the
 * worker, which moves a full file aside before appending.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <chrono>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/ContentReader.h"

namespace pawlish {

namespace fs = std::filesystem;

JsonLinesAnalytics::JsonLinesAnalytics(fs::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void JsonLinesAnalytics::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
  Json params = Json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  // Taken before the hand-over, so the time is that of sending, not of writing.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Text that is not UTF-8 is replaced rather than thrown over.
  const std::string line = Json{{"time", ms}, {"event", name}, {"parameters", params}}.dump(
      -1, ' ', false, Json::error_handler_t::replace);
  worker_.Post([this, line] { Append(line); });
}

void JsonLinesAnalytics::Append(const std::string& line) {
  std::error_code ec;
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  const std::uintmax_t size = fs::exists(file_, ec) ? fs::file_size(file_, ec) : 0;
  // The 1 is the line break. With a limit of 100 and 80 bytes in the file, a line of 19 still fits
  // and one of 20 rotates. An empty file never rotates, so an overlong line is still written.
  if (!ec && size > 0 && size + line.size() + 1 > maxBytes_) {
    fs::path old = file_;
    old += ".1";
    fs::rename(file_, old, ec);
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out && !reportedFailure_) {
    // Sending is fire-and-forget: one line in the log, and the game goes on.
    Log::Warning("Analytics: could not write " + file_.string());
    reportedFailure_ = true;
  }
}

}  // namespace pawlish
