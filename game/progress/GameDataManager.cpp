#include "game/progress/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/services/CurlRemoteConfig.h"
#include "game/base/Game.h"
#include "game/progress/GameDataDocument.h"
#include "game/progress/GameDataOverride.h"

namespace pawlish {

GameDataManager::GameDataManager() {
  Game& game = Game::Current();
  contentDir_ = game.ContentDir();
  if (auto authored = LoadGameDataFile(contentDir_ / "gamedata.json", contentDir_)) gameData = std::move(*authored);

  RemoteConfig* service = game.FindSingleton<RemoteConfig>();
  if (!service)
    service = &game.Emplace<RemoteConfig>(std::make_unique<CurlRemoteConfig>(CurlRemoteConfigOptions::FromEnvironment()));
  // The service may answer on its own thread; the record is only touched on the game loop.
  service->Fetch([queue = &game.Queue(), alive = std::weak_ptr<bool>(alive_), this](RemoteConfigResult result) {
    queue->Post([alive, this, result = std::move(result)] {
      if (alive.lock()) OnFetched(result);
    });
  });
}

GameDataManager& GameDataManager::Instance() { return Game::Current().Singleton<GameDataManager>(); }

std::string GameDataManager::ExportGameData() const { return GameDataDocumentText(gameData); }

bool GameDataManager::ImportGameData(std::string_view document) {
  return OverwriteGameDataFromText(gameData, document, contentDir_);
}

void GameDataManager::OnFetched(const RemoteConfigResult& result) {
  if (!result.ok) {
    remote_ = RemoteState::Failed;
    Log::Warning("Remote config: fetch failed (" + result.error + "); the authored configuration stays in use");
    return;
  }
  const std::string localVersion = gameData.version;
  const auto outcome = ApplyRemoteOverride(gameData, result.gameDataVersion, result.gameData, contentDir_);
  if (outcome == RemoteOverrideOutcome::Applied) {
    remote_ = RemoteState::Applied;
    Log::Info("Remote config: applied version " + result.gameDataVersion + " over " + localVersion);
  } else {
    remote_ = RemoteState::NotApplied;
    Log::Info("Remote config: version \"" + result.gameDataVersion + "\" not applied over \"" + localVersion +
              "\": " + DescribeOutcome(outcome));
  }
}

}  // namespace pawlish
