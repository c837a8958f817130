#include "game/progress/GameDataOverride.h"

#include <charconv>

#include "game/progress/GameDataDocument.h"

namespace pawlish {
namespace {

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<GameDataVersion> GameDataVersion::Parse(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(dot + 1);
  rest = rest.substr(0, rest.find('.'));
  auto major = ParseInt(text.substr(0, dot));
  auto minor = ParseInt(rest);
  if (!major || !minor) return std::nullopt;
  return GameDataVersion{*major, *minor};
}

bool RemoteVersionApplies(std::string_view localVersion, std::string_view remoteVersion) {
  auto remote = GameDataVersion::Parse(remoteVersion);
  auto local = GameDataVersion::Parse(localVersion);
  return remote && local && remote->major == local->major && local->minor < remote->minor;
}

RemoteOverrideOutcome ApplyRemoteOverride(GameData& data, std::string_view remoteVersion, std::string_view document,
                                          const std::filesystem::path& contentDir) {
  if (!GameDataVersion::Parse(remoteVersion)) return RemoteOverrideOutcome::BadRemoteVersion;
  if (!GameDataVersion::Parse(data.version)) return RemoteOverrideOutcome::BadLocalVersion;
  if (!RemoteVersionApplies(data.version, remoteVersion)) return RemoteOverrideOutcome::NotNewer;
  if (document.empty()) return RemoteOverrideOutcome::EmptyDocument;
  return OverwriteGameDataFromText(data, document, contentDir) ? RemoteOverrideOutcome::Applied
                                                       : RemoteOverrideOutcome::BadDocument;
}

const char* DescribeOutcome(RemoteOverrideOutcome outcome) {
  switch (outcome) {
    case RemoteOverrideOutcome::Applied: return "applied";
    case RemoteOverrideOutcome::BadRemoteVersion: return "the remote version is not major.minor";
    case RemoteOverrideOutcome::BadLocalVersion: return "the local version is not major.minor";
    case RemoteOverrideOutcome::NotNewer: return "the remote version is not a newer minor of the local major";
    case RemoteOverrideOutcome::EmptyDocument: return "the remote document is empty";
    case RemoteOverrideOutcome::BadDocument: return "the remote document is not a JSON object";
  }
  return "unknown outcome";
}

}  // namespace pawlish
