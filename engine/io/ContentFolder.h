#pragma once
// Where the authored content (gamedata.json, art, sound) is read from, for the game and its tools.
#include <filesystem>

namespace pawlish {

// PAWLISH_CONTENT_DIR when set; else share/pawlish/content beside the installed binary
// (<prefix>/bin/../share/pawlish/content) when it is there; else the source tree's content/.
std::filesystem::path DefaultContentDir();

// The same choice with its inputs given: `env` may be null, `binaryDir` empty when unknown.
std::filesystem::path ChooseContentDir(const char* env, const std::filesystem::path& binaryDir,
                                       const std::filesystem::path& sourceDir);

// Folder of the running executable (empty when the system does not say).
std::filesystem::path BinaryDir();

}  // namespace pawlish
