#pragma once
// The remote override rule: a remote configuration replaces fields of the authored record only
// when it is a newer minor version of the same major version.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

#include "game/progress/GameData.h"

namespace pawlish {

// "major.minor" with decimal 32-bit parts; anything after a second full stop is ignored.
struct GameDataVersion {
  int major = 0;
  int minor = 0;

  static std::optional<GameDataVersion> Parse(std::string_view text);
};

enum class RemoteOverrideOutcome {
  Applied,
  BadRemoteVersion,
  BadLocalVersion,
  NotNewer,       // another major version, or a minor not above the local one
  EmptyDocument,
  BadDocument,    // not a JSON object
};

bool RemoteVersionApplies(std::string_view localVersion, std::string_view remoteVersion);

// Applies `document` over `data` when the versions allow it (same rules as OverwriteGameData).
RemoteOverrideOutcome ApplyRemoteOverride(GameData& data, std::string_view remoteVersion, std::string_view document,
                                          const std::filesystem::path& contentDir);

// A remote answer made ready away from the game loop: `record` is `base` with the document
// applied, `fields` the top-level keys the document carries, `lines` what the work logged.
struct PreparedOverride {
  RemoteOverrideOutcome outcome = RemoteOverrideOutcome::EmptyDocument;
  std::string remoteVersion;
  std::string localVersion;
  GameData record;
  std::vector<std::string> fields;
  std::vector<LogLine> lines;
};

// Thread-safe as long as nobody writes `base` meanwhile: logs nothing itself, keeps the lines.
PreparedOverride PrepareRemoteOverride(const GameData& base, std::string_view remoteVersion, std::string_view document,
                                       const std::filesystem::path& contentDir);

// The cheap half of the override, for the game loop: moves the fields named in `fields` from
// `from` into `into`; every other field of `into` stays as it is.
void TakeFields(GameData& into, GameData& from, const std::vector<std::string>& fields);

// One phrase for the log line.
const char* DescribeOutcome(RemoteOverrideOutcome outcome);

}  // namespace pawlish
