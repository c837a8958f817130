#pragma once
// Runs the built pawlish-driver on a script and keeps its output lines.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawlish::scenario {

using Json = nlohmann::ordered_json;

struct DriverOutput {
  std::string text;         // everything printed, as printed
  std::vector<Json> lines;  // each line parsed
  int exitCode = -1;

  // Lines carrying `key` ("event", "sound", "log", "error", "state", ...).
  std::vector<Json> Of(const std::string& key) const;
  // Lines printed after the `n`-th state answer (0-based) and before the next one; n = -1 is the
  // part before the first.
  std::vector<Json> AfterState(int n) const;
  // The `n`-th state answer's object.
  Json State(int n) const;
  // How many lines among `lines` are {key: value}.
  static int Count(const std::vector<Json>& lines, const std::string& key, const Json& value);
};

// One command per entry; strings are sent as they are, so a test may send broken lines.
DriverOutput RunDriver(const std::vector<std::string>& script);
std::string Line(const Json& command);

}  // namespace pawlish::scenario
