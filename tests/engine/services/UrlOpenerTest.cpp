/*
 * Checks which addresses may be opened and how an accepted one reaches the desktop. A table puts
 * the rule to IsOpenable directly, then the fake and the desktop opener are each handed a file
 * address to show that Open applies the rule too. For the desktop, a small script stands in for
 * the program that opens addresses and writes down the arguments it was given.
 */
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/FakeUrlOpener.h"

namespace pawlish {
namespace {

TEST(UrlOpenerTest, OnlyWebAddressesAreOpenable) {
  // Raw bytes outside ASCII are refused even when they are valid UTF-8, while their
  // percent-encoded or xn-- forms pass. The override row splits its literal because a hex escape
  // swallows following hex digits, and the "e" of "exe" is one.
  const struct {
    const char* url;
    bool openable;
  } cases[] = {{"https://pawlish.example.com/terms", true},
               {"HTTP://pawlish.example.com", true},
               {"https://", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"-https://x", false},
               {"https://x.example/a b", false},
               {"https://x.example/\nrm", false},
               // A right-to-left override makes "exe.evil/moc" read as "com/live.exe".
               {"https://x.example/\xE2\x80\xAE" "exe.evil", false},
               {"https://x.example/%E2%80%AEexe.evil", true},
               {"https://xn--pwlish-2ua.example/", true},
               {"https://p\xC3\xA4wlish.example/", false},
               {"https://x.example/\xFF\xFE", false},
               {"https://x.example/\xC0\xAF", false},
               {"https://x.example/\x7F", false},
               {"https://x.example/~a_b-c.d?e=f&g=%20#h", true},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;

  FakeUrlOpener fake;
  EXPECT_FALSE(fake.Open("file:///etc/passwd"));
  EXPECT_TRUE(fake.Open("https://pawlish.example.com"));
  EXPECT_EQ(fake.opened, std::vector<std::string>{"https://pawlish.example.com"});
}

// The desktop opener hands the address over as one argument: what a shell would expand stays text.
TEST(UrlOpenerTest, DesktopOpenerPassesTheAddressVerbatimWithoutAShell) {
  Log::SetEchoToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("pawlish-url-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto recorder = dir / "recorder";
  const auto record = dir / "args";
  const auto marker = dir / "injected";
  // printf repeats its format for each argument, so one address gives "1|address|". The mv makes
  // the record appear complete, never half written.
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
                          << record.string() << ".tmp' '" << record.string() << "'\n";
  ::chmod(recorder.c_str(), 0755);

  // A shell would run the touch and create the marker. ${IFS} stands where a space would get the
  // address refused.
  const std::string url = "https://x.example/?q=$(touch${IFS}" + marker.string() + ")&a=`id`;b";
  DesktopUrlOpener opener(recorder.string());
  ASSERT_TRUE(opener.Open(url));
  // The script may finish after Open returns, so wait up to 200 x 10 ms, or 2 seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::stringstream got;
  got << std::ifstream(record).rdbuf();
  EXPECT_EQ(got.str(), "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists(marker));

  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(DesktopUrlOpener((dir / "missing").string()).Open("https://x.example"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pawlish
