// pawlish-bench-remote-apply: the longest frame while a large remote configuration answer is
// taken in.  The answer (the authored document with its main levels repeated to about 3.5 MB,
// one minor version up) comes from another thread, as the desktop client delivers it; frames of
// the headless game run meanwhile, and the slowest one is reported, beside the slowest of the
// frames before the answer.
//   pawlish-bench-remote-apply [ROUNDS]     (default 5)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/FakeRemoteConfig.h"
#include "game/app/HeadlessGame.h"
#include "game/progress/GameDataDocument.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/GameDataOverride.h"

namespace pawlish {
namespace {

using Clock = std::chrono::steady_clock;

std::string LargeDocument(const GameData& authored, std::string* version) {
  Json document = WriteGameDataDocument(authored);
  Json& levels = document["mainLevelsSet"]["levelsOrder"];
  const Json one = levels;
  while (document.dump().size() < 3'500'000)
    for (const Json& level : one) levels.push_back(level);
  const auto local = GameDataVersion::Parse(authored.version).value_or(GameDataVersion{1, 0});
  *version = std::to_string(local.major) + "." + std::to_string(local.minor + 1);
  document["version"] = *version;
  return document.dump();
}

double FrameMs(HeadlessGame& game) {
  const auto start = Clock::now();
  game.Frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  using namespace pawlish;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Log::SetEchoToStderr(false);
  double worstQuiet = 0, worstApply = 0;
  size_t bytes = 0;
  for (int round = 0; round < rounds; ++round) {
    HeadlessGame game(HeadlessOptions{});
    auto& remote = static_cast<FakeRemoteConfig&>(*game.GetGame().FindSingleton<RemoteConfig>());
    GameDataManager& manager = GameDataManager::Instance();
    std::string version;
    const std::string document = LargeDocument(manager.gameData, &version);
    bytes = document.size();
    double quiet = 0;
    for (int i = 0; i < 60; ++i) quiet = std::max(quiet, FrameMs(game));
    std::thread service([&] { remote.Succeed(version, document); });
    double apply = 0;
    while (manager.Remote() == GameDataManager::RemoteState::Waiting) apply = std::max(apply, FrameMs(game));
    for (int i = 0; i < 10; ++i) apply = std::max(apply, FrameMs(game));
    service.join();
    if (manager.Remote() != GameDataManager::RemoteState::Applied) {
      std::fprintf(stderr, "the large answer was not applied\n");
      return 1;
    }
    worstQuiet = std::max(worstQuiet, quiet);
    worstApply = std::max(worstApply, apply);
    std::printf("round %d: slowest frame %.1f ms before the answer, %.1f ms while it is taken in\n", round + 1, quiet,
                apply);
  }
  std::printf("answer %.2f MB, %d rounds: slowest frame %.1f ms before, %.1f ms while taken in\n", bytes / 1e6, rounds,
              worstQuiet, worstApply);
  return 0;
}
