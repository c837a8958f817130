// The two binaries as a user starts them from a shell: --version, --help, and the window app
// where no display can be opened.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/base/GameVersion.h"

namespace {

namespace fs = std::filesystem;

// Starts the built binaries through a shell and checks their exit codes, output and error text.
// Shell strips the display variables, runs one command to its end and returns everything in a
// Result, which the tests then compare. A second helper scans the source folders for the
// environment variables the code reads, so the window app's help is held against the code and not
// a list kept by hand.
struct Result {
  // Stays -1 when the pipe cannot be opened, and is also -1 when the shell does not exit normally.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `command` through the shell, without a display, killed after 60 s (exit code 124).
Result Shell(const std::string& command) {
  // The process id keeps test processes running side by side from sharing the file.
  const fs::path err = fs::temp_directory_path() / ("pawlish-cli-" + std::to_string(::getpid()) + ".err");
  // The pipe carries only standard output, so errors go to a file. The command follows timeout as
  // its arguments, which is why a caller that sets variables must begin with env.
  const std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " + command + " 2>" + err.string();
  Result r;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  // Waits for the command to end, so the error file is complete when it is read below.
  const int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadAll(err);
  fs::remove(err);
  return r;
}

// Every NAME in getenv("NAME") under the source folders the window app is built from.
std::set<std::string> EnvironmentVariablesRead() {
  const fs::path source = fs::path(PAWLISH_SOURCE_CONTENT_DIR).parent_path();
  // The raw strings need the re delimiter, since the pattern itself contains a parenthesis
  // followed by a quote, which would end a plain one.
  const std::regex getenv(R"re(getenv\("([A-Z_]+)"\))re");
  const std::regex loop(R"re(for \(const char\* var : \{([^}]*)\}\))re");
  std::set<std::string> names;
  for (const char* folder : {"engine", "game", "apps"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      const std::string text = ReadAll(entry.path());
      for (std::sregex_iterator m(text.begin(), text.end(), getenv), end; m != end; ++m) names.insert((*m)[1]);
      // Variables read one after another from a list.
      for (std::sregex_iterator m(text.begin(), text.end(), loop), end; m != end; ++m) {
        // Copied into a named string because the iterator below points into it. A list of "A_B",
        // "C" adds A_B and C.
        const std::string list = (*m)[1];
        const std::regex quoted(R"re("([A-Z_]+)")re");
        for (std::sregex_iterator q(list.begin(), list.end(), quoted); q != end; ++q) names.insert((*q)[1]);
      }
    }
  }
  return names;
}

TEST(CommandLine, VersionAndHelpOfBothBinaries) {
  for (const auto& [binary, name] : {std::pair{PAWLISH_APP_PATH, "pawlish"}, {PAWLISH_DRIVER_PATH, "pawlish-driver"}}) {
    SCOPED_TRACE(name);
    const Result version = Shell(std::string(binary) + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(name) + " " + pawlish::GAME_VERSION + "\n");
    const Result help = Shell(std::string(binary) + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: " + std::string(name)), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_NE(help.out.find("PAWLISH_DATA_DIR"), std::string::npos);
    const Result wrong = Shell(std::string(binary) + " --no-such-option");
    // A wrong option exits with 2 and prints the usage as an error, while --help prints it to
    // standard output and exits with 0.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("usage: " + std::string(name)), std::string::npos) << wrong.err;
  }
}

TEST(CommandLine, WindowHelpNamesEveryEnvironmentVariableTheGameReads) {
  const std::string help = Shell(std::string(PAWLISH_APP_PATH) + " --help").out;
  const std::set<std::string> names = EnvironmentVariablesRead();
  // Without a name known to be there, an empty scan would let the loop below pass without checking
  // anything.
  ASSERT_TRUE(names.count("PAWLISH_CONTENT_DIR")) << "the source scan found nothing";
  for (const std::string& name : names) EXPECT_NE(help.find(name), std::string::npos) << name << " is not in --help";
  for (const char* option : {"--size", "--screenshot", "--after", "--script", "--dump-layout"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, WindowWithoutDisplaySaysSoInOneLineAndFails) {
  const Result r = Shell(PAWLISH_APP_PATH);
  EXPECT_NE(r.exitCode, 0);
  // A run killed by timeout also exits with a nonzero code, so it has to be ruled out separately.
  EXPECT_NE(r.exitCode, 124) << "still running after 60 s";
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST(CommandLine, ScreenshotWithoutDisplayDrawsOffScreen) {
  // One folder per process holds both the app's data and the picture, and goes away as a whole at
  // the end.
  const fs::path dir = fs::temp_directory_path() / ("pawlish-cli-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path png = dir / "frame.png";
  // Under the sanitizers the system's graphics libraries, loaded at run time, leak on their own;
  // this test is about the off-screen mode, and the game's own leaks are the in-process tests'.
  const Result r = Shell("env ASAN_OPTIONS=detect_leaks=0 PAWLISH_DATA_DIR=" + dir.string() + " " + PAWLISH_APP_PATH + " --screenshot " +
                       png.string() + " --after 0.1 --size 320x240");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The size is asked only once the file exists, since file_size throws for a missing one.
  EXPECT_TRUE(fs::exists(png) && fs::file_size(png) > 0);
  fs::remove_all(dir);
}

}  // namespace
