// pawlish-bench-autoplay: the autoplayer plays every authored main level headless (default
// boosters, the second grooming table where GROOMING2 is ordered); prints the
// simulated game seconds per second of the thread's CPU time and the time per frame (median,
// 99th percentile), the bot's own share included.  The CPU clock is a system call of about the
// cost of a frame, so it is read once per level; frames are timed on the monotonic clock.
//   pawlish-bench-autoplay [ROUNDS]     (default 3; the figures of all rounds are pooled)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "apps/driver/Autoplayer.h"
#include "engine/core/Log.h"
#include "game/app/HeadlessGame.h"
#include "game/app/MainScene.h"
#include "game/level/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

constexpr double MAX_SECONDS = 600.0;

double Clock(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Levels are timed in this thread's CPU time: on a busy machine the wall clock also counts the
// other processes.  The wall clock is reported for the whole run.
double CpuNow() { return Clock(CLOCK_THREAD_CPUTIME_ID); }

// Per frame: the monotonic clock, read without a system call.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  const size_t k = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

struct LevelRun {
  AutoplayResult result;
  long frames = 0;
  double cpuSeconds = 0.0;
  double botSeconds = 0.0;    // monotonic clock
  double frameSeconds = 0.0;  // monotonic clock
};

LevelRun PlayLevel(int index, std::vector<double>& frameMicros) {
  HeadlessOptions options;
  options.seed = 1;
  options.drawFigures = false;  // as in the driver: nothing draws
  HeadlessGame game(options);
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentLevelIndex(index);
  // The second grooming table, as a player owns it by the time levels order GROOMING2.
  for (const VisitorEntity& visitor : GameManager::SelectLevel(index).visitors)
    for (ServiceType service : visitor.services ? *visitor.services : std::vector<ServiceType>{})
      if (service == ServiceType::GROOMING2 && player.GetUpgrade(UpgradeType::GroomingTable))
        player.GetUpgrade(UpgradeType::GroomingTable)->SetLevel(1);
  GameManager& manager = *game.Scene().gameManager;
  manager.SetLevelBoosts(false, false, false);
  manager.SetupLevel();
  manager.StartLevel();

  Autoplayer bot(game);
  LevelRun run;
  const long maxFrames = static_cast<long>(MAX_SECONDS * 60.0);
  const double cpuStart = CpuNow();
  while (!bot.Ended() && run.frames < maxFrames) {
    const double start = Now();
    bot.Step();
    const double looked = Now();
    game.Frame();
    const double end = Now();
    frameMicros.push_back((end - start) * 1e6);
    run.frameSeconds += end - start;
    run.botSeconds += looked - start;
    ++run.frames;
    if (run.frames % 600 == 0) Log::Clear();  // the capture is for tests; keep it small
  }
  run.cpuSeconds = CpuNow() - cpuStart;
  run.result = bot.Result();
  return run;
}

int Run(int rounds) {
  Log::SetEchoToStderr(false);
  int levels = 0;
  {
    HeadlessGame game{HeadlessOptions{}};  // the configuration lives in a game
    levels = GameDataManager::Instance().gameData.MainLevelsCount();
  }
  std::vector<double> frameMicros;
  double gameSeconds = 0.0, cpuSeconds = 0.0, botSeconds = 0.0, frameSeconds = 0.0;
  const double wallStart = Clock(CLOCK_MONOTONIC);
  int won = 0;
  std::printf("%-6s %-8s %6s %5s %8s %8s %10s\n", "level", "result", "served", "lost", "game s", "frames", "x realtime");
  for (int round = 0; round < rounds; ++round) {
    for (int index = 0; index < levels; ++index) {
      const LevelRun run = PlayLevel(index, frameMicros);
      const double played = static_cast<double>(run.frames) / 60.0;
      gameSeconds += played;
      cpuSeconds += run.cpuSeconds;
      botSeconds += run.botSeconds;
      frameSeconds += run.frameSeconds;
      if (round == 0) {
        won += run.result.result == "won";
        std::printf("%-6d %-8s %6d %5d %8.1f %8ld %10.0f\n", index, run.result.result.c_str(), run.result.served,
                    run.result.lost, played, run.frames, played / run.cpuSeconds);
      }
    }
  }
  std::printf("\nlevels won: %d of %d\n", won, levels);
  const double wallSeconds = Clock(CLOCK_MONOTONIC) - wallStart;  // game set-ups included
  std::printf("game seconds per CPU second: %.0f (per wall-clock second, set-ups included: %.0f)\n",
              gameSeconds / cpuSeconds, gameSeconds / wallSeconds);
  std::printf("us per frame: median %.2f, p99 %.2f (%zu frames, bot's share %.0f%%)\n", Percentile(frameMicros, 0.5),
              Percentile(frameMicros, 0.99), frameMicros.size(), 100.0 * botSeconds / frameSeconds);
  return 0;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  return pawlish::Run(rounds);
}
