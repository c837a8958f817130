/*
 * Decides whether a remote configuration may replace parts of the local record, and does so in two
 * halves. PrepareRemoteOverride checks the versions and the document, then builds a full copy with
 * the document applied, leaving the base untouched and holding its log lines back. TakeFields
 * moves just the named fields into the record in use. ApplyRemoteOverride runs both halves in a
 * row on the calling thread and replays the lines between them.
 */
#include "game/progress/GameDataOverride.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "game/progress/GameDataDocument.h"

namespace pawlish {
namespace {

// The whole text must be one number that fits an int. from_chars stops at the first foreign
// character, so "3x" fails the end check; a blank or a leading plus sign fails as well.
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
  // For "1.12.3" the text after the first stop is "12.3" and this cuts it to "12", giving major 1
  // and minor 12. "1." leaves an empty part, which ParseInt refuses.
  rest = rest.substr(0, rest.find('.'));
  auto major = ParseInt(text.substr(0, dot));
  auto minor = ParseInt(rest);
  if (!major || !minor) return std::nullopt;
  return GameDataVersion{*major, *minor};
}

bool RemoteVersionApplies(std::string_view localVersion, std::string_view remoteVersion) {
  auto remote = GameDataVersion::Parse(remoteVersion);
  auto local = GameDataVersion::Parse(localVersion);
  // The parts compare as numbers, not as text: 1.10 applies over 1.9, while 2.0 or another 1.9
  // does not.
  return remote && local && remote->major == local->major && local->minor < remote->minor;
}

RemoteOverrideOutcome ApplyRemoteOverride(GameData& data, std::string_view remoteVersion, std::string_view document,
                                          const std::filesystem::path& contentDir) {
  PreparedOverride prepared = PrepareRemoteOverride(data, remoteVersion, document, contentDir);
  LogCapture::Replay(prepared.lines);
  if (prepared.outcome == RemoteOverrideOutcome::Applied) TakeFields(data, prepared.record, prepared.fields);
  return prepared.outcome;
}

PreparedOverride PrepareRemoteOverride(const GameData& base, std::string_view remoteVersion, std::string_view document,
                                       const std::filesystem::path& contentDir) {
  PreparedOverride prepared;
  prepared.remoteVersion = remoteVersion;
  prepared.localVersion = base.version;
  // Has to be in place before OverwriteGameData runs, so that what it logs ends up in
  // prepared.lines.
  LogCapture capture;
  if (!GameDataVersion::Parse(remoteVersion)) {
    prepared.outcome = RemoteOverrideOutcome::BadRemoteVersion;
  } else if (!GameDataVersion::Parse(base.version)) {
    prepared.outcome = RemoteOverrideOutcome::BadLocalVersion;
  } else if (!RemoteVersionApplies(base.version, remoteVersion)) {
    prepared.outcome = RemoteOverrideOutcome::NotNewer;
  } else if (document.empty()) {
    prepared.outcome = RemoteOverrideOutcome::EmptyDocument;
  } else if (auto json = ParseGameDataDocument(document); !json || !json->is_object()) {
    if (json) OverwriteGameData(prepared.record, *json, contentDir);  // logs what it got instead
    prepared.outcome = RemoteOverrideOutcome::BadDocument;
  } else {
    prepared.record = base;
    prepared.record.upgradeLevelOf = nullptr;  // the save record is the game loop's
    OverwriteGameData(prepared.record, *json, contentDir);
    // OverwriteGameData kept every new value in its range, on this thread too.
    for (auto it = json->begin(); it != json->end(); ++it) prepared.fields.push_back(it.key());
    prepared.outcome = RemoteOverrideOutcome::Applied;
  }
  prepared.lines = capture.Take();
  return prepared;
}

void TakeFields(GameData& into, GameData& from, const std::vector<std::string>& fields) {
  auto intoField = [&](const char* name, auto& target) {
    if (std::find(fields.begin(), fields.end(), name) == fields.end()) return;
    auto fromField = [&](const char* otherName, auto& source) {
      // The inner visitor is compiled for every pair of field types, so the assignment must drop
      // out where the types differ.
      if constexpr (std::is_same_v<decltype(&target), decltype(&source)>)
        if (std::strcmp(name, otherName) == 0) target = std::move(source);
    };
    // Matching fields are moved, not copied, so `from` is spent afterwards. A key that names no
    // field matches nothing and is ignored.
    from.Fields(fromField);
  };
  into.Fields(intoField);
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
