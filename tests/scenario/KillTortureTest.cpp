// The driver saving step after step is killed with SIGKILL at random moments: every time, the
// save file parses and holds at least the last confirmed step but one.
//   PAWLISH_KILL_ROUNDS=N overrides the number of kills (scripts/kill-torture runs thousands).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "tests/scenario/DriverProcess.h"

namespace pawlish::scenario {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

int Rounds() {
  if (const char* rounds = std::getenv("PAWLISH_KILL_ROUNDS")) return std::max(1, std::atoi(rounds));
#if defined(__SANITIZE_ADDRESS__)
  return 8;  // each start of the sanitized driver takes about a second
#else
  return 30;
#endif
}

struct Saved {
  int round = -1;
  int step = -1;
};

// The save as the next start would read it; the primary file itself must parse too.
Saved ReadSave(const fs::path& dir, std::string* problem) {
  const fs::path file = dir / "prefs.json";
  if (!fs::exists(file)) return {};
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const Json primary = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!primary.is_object()) *problem = "prefs.json does not parse: \"" + text.str().substr(0, 200) + "\"";
  PrefStore store(file);
  if (!store.Load()) {
    *problem += "; nothing readable";
    return {};
  }
  const Json player = Json::parse(store.GetString("playerData"), nullptr, /*allow_exceptions=*/false);
  if (!player.is_object()) return {};  // the reset's own first flush comes before any record
  return Saved{player.value("hardCurrency", -1), player.value("softCurrency", -1)};
}

TEST(KillTortureTest, ASaveKilledAtAnyMomentParsesAndKeepsTheConfirmedSteps) {
  Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("pawlish-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  const int rounds = Rounds();
  int confirmedTotal = 0;
  int worstLag = 0;  // confirmed steps missing from a save, at most one flush
  for (int round = 1; round <= rounds; ++round) {
    // The round number goes into the record too, so a file left by an earlier round is told apart.
    std::atomic<int> confirmed{0};
    int sent = 0;
    {
      DriverProcess driver(dir);
      // Most kills come while it saves; one in four may come while it starts.
      const bool whileStarting = random() % 4 == 0;
      const auto killAfter = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 100'000)(random));
      std::atomic<bool> started{false};
      std::thread killer([&] {
        while (!whileStarting && !started && driver.Pid() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(killAfter);
        driver.Kill();
      });
      driver.Send({{"cmd", "reset"}});
      driver.Send({{"cmd", "ui"}});
      started = driver.Await("ui", std::chrono::seconds(30)).has_value();
      for (int step = 1; driver.Pid() > 0; ++step) {
        sent = step;
        driver.Send({{"cmd", "player"}, {"set", {{"hardCurrency", round}, {"softCurrency", step}}}});
        driver.Send({{"cmd", "frames"}, {"n", 1}});  // the frame's one flush
        driver.Send({{"cmd", "ui"}});
        if (!driver.Await("ui", std::chrono::seconds(30))) break;
        confirmed = step;
      }
      driver.Kill();  // no-op after the killer; frees it should the driver have stopped answering
      killer.join();
    }
    std::string problem;
    const Saved saved = ReadSave(dir, &problem);
    ASSERT_TRUE(problem.empty()) << problem << " (round " << round << ", seed " << seed << ")";
    if (confirmed > 0) {
      ASSERT_EQ(saved.round, round) << "the confirmed steps are gone (seed " << seed << ")";
      EXPECT_GE(saved.step, confirmed - 1) << "round " << round << ", seed " << seed;
      EXPECT_LE(saved.step, sent) << "round " << round << ", seed " << seed;
      worstLag = std::max(worstLag, confirmed - saved.step);
    }
    confirmedTotal += confirmed;
  }
  fs::remove_all(dir);
  std::printf("%d kills survived, %d steps confirmed, at most %d behind (seed %u)\n", rounds, confirmedTotal,
              std::max(0, worstLag), seed);
  RecordProperty("kills", rounds);
  RecordProperty("confirmedSteps", confirmedTotal);
  EXPECT_GT(confirmedTotal, 0) << "no kill came after a saved step";
}

}  // namespace
}  // namespace pawlish::scenario
