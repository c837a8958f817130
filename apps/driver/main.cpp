// pawlish-driver: the game without a window, driven by JSON lines.
//   pawlish-driver [SCRIPT.jsonl]     (no argument or "-": read standard input)
// The protocol is in apps/driver/README.md.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "apps/driver/Driver.h"
#include "engine/core/Log.h"
#include "game/base/GameVersion.h"

namespace {

// PAWLISH_DATA_DIR, or a folder of this run's own that goes when the run ends.
class DataDir {
 public:
  DataDir() {
    if (const char* dir = std::getenv("PAWLISH_DATA_DIR"); dir && *dir) {
      path_ = dir;
      std::filesystem::create_directories(path_);
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "pawlish-driver-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      path_ = pattern;
      owned_ = true;
    }
  }
  ~DataDir() {
    std::error_code ignored;
    if (owned_) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

int Run(std::istream& script) {
  DataDir dataDir;
  // No window: figures keep their timelines, unposed.
  pawlish::Driver driver(std::cout, dataDir.Path(), false);
  for (std::string line; std::getline(script, line);) driver.RunLine(line);
  return 0;
}

const char* const USAGE =
    "usage: pawlish-driver [SCRIPT.jsonl]   (no argument or -: read standard input)\n"
    "Runs the game without a window on JSON-line commands; the protocol is in apps/driver/README.md.\n"
    "\n"
    "Options:\n"
    "  --version  print the version and exit\n"
    "  --help     print this text and exit\n"
    "\n"
    "Environment:\n"
    "  PAWLISH_DATA_DIR      folder of the save (default: a temporary folder removed at the end)\n"
    "  PAWLISH_CONTENT_DIR   folder of the game's content (default: ../share/pawlish/content\n"
    "                        beside the binary when installed, else the source tree's)\n"
    "  LC_ALL, LC_TIME, LANG the locale of dates and times until a reset names one\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc >= 2 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::printf("pawlish-driver %s\n", pawlish::GAME_VERSION);
    return 0;
  }
  if (argc > 2 || (first.size() > 1 && first[0] == '-')) {
    std::fprintf(stderr, "pawlish-driver: unknown or extra argument\n%s", USAGE);
    return 2;
  }
  // The output is the protocol: diagnostic lines go into it, not to the terminal.
  pawlish::Log::SetEchoToStderr(false);
  std::ios::sync_with_stdio(false);
  const std::string path = argc == 2 ? argv[1] : "-";
  if (path == "-") return Run(std::cin);
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "pawlish-driver: cannot read %s\n", path.c_str());
    return 2;
  }
  return Run(file);
}
