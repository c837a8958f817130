/*
 * Runs the driver once on a complete script and turns what it prints into JSON lines that tests
 * can query. The script goes through a temporary file whose path is the driver's argument, and the
 * output is read to its end before any line is parsed. The queries scan the lines in printed
 * order, with state answers as the marks that divide the output into parts.
 */
#include "tests/scenario/DriverRun.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace pawlish::scenario {

std::vector<Json> DriverOutput::Of(const std::string& key) const {
  std::vector<Json> found;
  for (const Json& line : lines)
    if (line.contains(key)) found.push_back(line);
  return found;
}

// For the lines e1, state, e2, state, e3, n = -1 gives e1, 0 gives e2 and 1 gives e3; an n past
// the last state gives an empty list.
std::vector<Json> DriverOutput::AfterState(int n) const {
  std::vector<Json> part;
  int seen = -1;
  for (const Json& line : lines) {
    if (line.contains("state")) {
      ++seen;
      if (seen > n) break;
      continue;
    }
    if (seen == n) part.push_back(line);
  }
  return part;
}

Json DriverOutput::State(int n) const {
  const std::vector<Json> states = Of("state");
  if (n < 0 || n >= static_cast<int>(states.size())) throw std::out_of_range("no state answer " + std::to_string(n));
  return states[n]["state"];
}

int DriverOutput::Count(const std::vector<Json>& lines, const std::string& key, const Json& value) {
  int count = 0;
  for (const Json& line : lines)
    if (line.contains(key) && line[key] == value) ++count;
  return count;
}

std::string Line(const Json& command) { return command.dump(); }

namespace {

// With PAWLISH_SCENARIO_SCRIPTS_DIR set, every script is also kept there as
// <Suite>.<Test>.<n>.jsonl, so the same scripts can be replayed outside the tests.
void KeepScript(const std::string& scriptFile) {
  const char* dir = getenv("PAWLISH_SCENARIO_SCRIPTS_DIR");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!dir || !*dir || !test) return;
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized tests have slashes in their names, which would be taken for folders: "A/B.C/0"
  // becomes "A_B.C_0".
  for (char& c : name)
    if (c == '/') c = '_';
  // Counts the runs of each test within this process, so a test's second RunDriver call is kept as
  // ".1" beside ".0".
  static std::map<std::string, int> runs;
  const int n = runs[name]++;
  std::filesystem::copy_file(scriptFile, std::filesystem::path(dir) / (name + "." + std::to_string(n) + ".jsonl"),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

DriverOutput RunDriver(const std::vector<std::string>& script) {
  // A writable array, since mkstemp puts the chosen name over the X's.
  char scriptPath[] = "/tmp/pawlish-scenario-XXXXXX";
  const int fd = mkstemp(scriptPath);
  if (fd < 0) throw std::runtime_error("cannot make a script file");
  close(fd);
  {
    // The inner block closes the file, so that all of it is on disk before it is copied and run.
    std::ofstream file(scriptPath);
    for (const std::string& line : script) file << line << '\n';
  }
  KeepScript(scriptPath);
  const std::string command = std::string("'") + PAWLISH_DRIVER_PATH + "' '" + scriptPath + "'";
  FILE* pipe = popen(command.c_str(), "r");
  DriverOutput output;
  if (pipe) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, n);
    const int status = pclose(pipe);
    // -1 stands for an end without an exit code, and also remains when popen fails.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove(scriptPath);
  std::istringstream text(output.text);
  // A line that does not parse stays in the list as a discarded value; it contains no key, so Of
  // and Count pass over it.
  for (std::string line; std::getline(text, line);)
    output.lines.push_back(Json::parse(line, nullptr, /*allow_exceptions=*/false));
  return output;
}

}  // namespace pawlish::scenario
