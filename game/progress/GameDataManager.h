#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/services/RemoteConfig.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataOverride.h"

namespace pawlish {

// Owns the configuration record for the whole run.  Created with the game: reads the authored
// content/gamedata.json, then asks the RemoteConfig service (the one installed in the Game, or
// the desktop one) for a newer version.  The answer is parsed and applied to a copy on the
// service's thread; the game loop only takes the finished fields in, between frames.
class GameDataManager {
 public:
  enum class RemoteState { Waiting, Applied, NotApplied, Failed };

  GameDataManager();
  GameDataManager(const GameDataManager&) = delete;
  GameDataManager& operator=(const GameDataManager&) = delete;

  static GameDataManager& Instance();

  // The record in use; every reader goes through Instance().gameData.
  GameData gameData;

  // Authoring: the configuration document of gameData, and an overwrite from one with the
  // remote override's rules (no version check).  False when the text is not a JSON object.
  std::string ExportGameData() const;
  bool ImportGameData(std::string_view document);

  // Waiting until a remote answer has been handled; an offline service keeps it Waiting.
  RemoteState Remote() const { return remote_; }
  // "Waiting", "Applied", "NotApplied" or "Failed".
  static const char* RemoteStateName(RemoteState state);

 private:
  // The record as the game loop last wrote it, for the service's thread to build on.
  struct Base {
    std::mutex mutex;
    std::shared_ptr<const GameData> record;
  };
  void RefreshBase();
  void OnPrepared(PreparedOverride& prepared);

  std::filesystem::path contentDir_;
  std::shared_ptr<Base> base_ = std::make_shared<Base>();
  RemoteState remote_ = RemoteState::Waiting;
  // Completions posted to the game loop check it, so a late one never reaches a dead manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pawlish
