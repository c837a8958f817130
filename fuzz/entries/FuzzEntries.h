#pragma once
// The hostile-input entry points: each feeds one untrusted text through the same code the game
// runs on it.  The libFuzzer targets call them, and the replay test runs the saved findings
// through them in the ordinary builds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pawlish::fuzz {

struct Entry {
  const char* name;  // also the target's folder under fuzz/seeds and fuzz/regressions
  std::function<void(std::string_view)> run;
};

// Every entry point, in a fixed order.
const std::vector<Entry>& Entries();
const Entry* FindEntry(std::string_view name);

// The preference file as read at start (with its backup fallback), then saved again.
void PrefsFile(std::string_view text);
// The text under "playerData" loaded and repaired into the save record.
void PlayerRecord(std::string_view text);
// A configuration document over the authored record, plain and with the remote override rule.
void GameConfig(std::string_view text);
// A remote configuration service answer, handled as the game handles it between frames.
void RemoteAnswer(std::string_view text);
// A salon document built into a scene, then a few frames.
void SalonContent(std::string_view text);
// A character file, read both as a skeleton and as visitor templates.
void CharacterContent(std::string_view text);
// Driver script lines on a fresh headless game, with each command's game time capped.
void DriverLines(std::string_view text);

}  // namespace pawlish::fuzz
