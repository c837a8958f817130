// Replays the fuzzers' seeds and saved findings through the same entry points, so a fixed crash
// stays fixed in the Release and sanitizer runs without a fuzzer.  Inputs named in
// fuzz/regressions/PENDING are faults still open and are skipped until their fix lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "fuzz/entries/FuzzEntries.h"

namespace pawlish::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path FUZZ_DIR = PAWLISH_FUZZ_DIR;

std::string ReadText(const fs::path& file) {
  std::stringstream s;
  s << std::ifstream(file, std::ios::binary).rdbuf();
  return s.str();
}

// "target/file" per line; blank lines and # comments are skipped.
std::set<std::string> Pending() {
  std::set<std::string> pending;
  std::istringstream lines(ReadText(FUZZ_DIR / "regressions" / "PENDING"));
  for (std::string line; std::getline(lines, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) pending.insert(line);
  }
  return pending;
}

TEST(FuzzReplay, EveryFolderNamesAnEntryAndEveryPendingInputExists) {
  for (const char* kind : {"seeds", "regressions"}) {
    for (const auto& folder : fs::directory_iterator(FUZZ_DIR / kind)) {
      if (folder.is_directory()) {
        EXPECT_NE(FindEntry(folder.path().filename().string()), nullptr) << folder.path();
      }
    }
  }
  for (const auto& name : Pending()) EXPECT_TRUE(fs::exists(FUZZ_DIR / "regressions" / name)) << name;
}

TEST(FuzzReplay, SavedInputsRunThroughTheirEntryPoints) {
  const auto pending = Pending();
  int replayed = 0;
  for (const auto& entry : Entries()) {
    for (const char* kind : {"seeds", "regressions"}) {
      const fs::path folder = FUZZ_DIR / kind / entry.name;
      if (!fs::is_directory(folder)) continue;
      for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = std::string(entry.name) + "/" + file.path().filename().string();
        if (std::string(kind) == "regressions" && pending.count(name)) continue;
        SCOPED_TRACE(std::string(kind) + "/" + name);
        entry.run(ReadText(file.path()));  // the sanitizer build fails here on a fault
        ++replayed;
      }
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace pawlish::fuzz
