/*
 * Owns the configuration in use: it loads the authored file, then asks a remote service for an
 * override. The service's callback prepares that override against a shared copy of the record, and
 * a task posted to the game queue hands the outcome to OnPrepared, which alone applies it.
 * RefreshBase republishes the copy after the initial load and after each import.
 */
#include "game/progress/GameDataManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/services/CurlRemoteConfig.h"
#include "engine/services/FakeRemoteConfig.h"
#include "game/base/Game.h"
#include "game/progress/GameDataDocument.h"

namespace pawlish {

GameDataManager::GameDataManager() {
  Game& game = Game::Current();
  contentDir_ = game.ContentDir();
  // Without a readable file gameData simply keeps its code defaults.
  if (auto authored = LoadGameDataFile(contentDir_ / "gamedata.json", contentDir_)) gameData = std::move(*authored);
  // Must precede Fetch, whose callback dereferences the base record and may run on another thread
  // straight away.
  RefreshBase();

  RemoteConfig* service = game.FindSingleton<RemoteConfig>();
#ifdef __EMSCRIPTEN__
  // The page installs its fetch client before the boot; a game without one stays offline.
  if (!service) service = &game.Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>());
#else
  if (!service)
    service = &game.Emplace<RemoteConfig>(std::make_unique<CurlRemoteConfig>(CurlRemoteConfigOptions::FromEnvironment()));
#endif
  // The service may answer on its own thread, which then does the heavy part; the record in
  // use is only touched on the game loop.
  service->Fetch([queue = &game.Queue(), alive = std::weak_ptr<bool>(alive_), base = base_, contentDir = contentDir_,
                  this](RemoteConfigResult result) {
    std::optional<PreparedOverride> prepared;
    if (result.ok) {
      std::shared_ptr<const GameData> record;
      {
        // The lock covers only the pointer copy. The record behind it is const and kept alive by
        // this reference, so the slow preparation runs unlocked.
        std::lock_guard lock(base->mutex);
        record = base->record;
      }
      prepared = PrepareRemoteOverride(*record, result.gameDataVersion, result.gameData, contentDir);
    }
    queue->Post([alive, this, error = std::move(result.error), prepared = std::move(prepared)]() mutable {
      // The manager may be gone by the time the task runs, so this test has to come before any use
      // of this.
      if (!alive.lock()) return;
      if (prepared) {
        OnPrepared(*prepared);
        return;
      }
      remote_ = RemoteState::Failed;
      Log::Warning("Remote config: fetch failed (" + error + "); the authored configuration stays in use");
    });
  });
}

GameDataManager& GameDataManager::Instance() { return Game::Current().Singleton<GameDataManager>(); }

const char* GameDataManager::RemoteStateName(RemoteState state) {
  switch (state) {
    case RemoteState::Waiting: return "Waiting";
    case RemoteState::Applied: return "Applied";
    case RemoteState::NotApplied: return "NotApplied";
    case RemoteState::Failed: return "Failed";
  }
  return "Waiting";
}

std::string GameDataManager::ExportGameData() const { return GameDataDocumentText(gameData); }

bool GameDataManager::ImportGameData(std::string_view document) {
  const bool read = OverwriteGameDataFromText(gameData, document, contentDir_);
  // Lets an override prepared after the import start from the imported values.
  RefreshBase();
  return read;
}

void GameDataManager::RefreshBase() {
  // Builds a new record rather than editing the shared one, which a service thread may still be
  // reading.
  auto record = std::make_shared<GameData>(gameData);
  record->upgradeLevelOf = nullptr;  // reads the save record, which is the game loop's
  std::lock_guard lock(base_->mutex);
  base_->record = std::move(record);
}

void GameDataManager::OnPrepared(PreparedOverride& prepared) {
  LogCapture::Replay(prepared.lines);
  if (prepared.outcome == RemoteOverrideOutcome::Applied) {
    // The field list goes along with the record because gameData may have been changed by an
    // import while the override was being prepared.
    TakeFields(gameData, prepared.record, prepared.fields);
    remote_ = RemoteState::Applied;
    Log::Info("Remote config: applied version " + prepared.remoteVersion + " over " + prepared.localVersion);
  } else {
    remote_ = RemoteState::NotApplied;
    Log::Info("Remote config: version \"" + prepared.remoteVersion + "\" not applied over \"" + prepared.localVersion +
              "\": " + DescribeOutcome(prepared.outcome));
  }
}

}  // namespace pawlish
