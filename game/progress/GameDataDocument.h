#pragma once
// The configuration document: the GameData record as one JSON object, keys in field order,
// enums as integers, pictures as asset paths relative to the content folder.  The authored file,
// the remote override and the authoring import all read it with the same rules.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"
#include "game/progress/GameData.h"

namespace pawlish {

Json WriteGameDataDocument(const GameData& data);

// The document as tidy text: two-space indent, lists of plain values on one line, floats in
// their shortest exact form.  The authored file is kept in this form.
std::string GameDataDocumentText(const GameData& data);

// Overwrites `data` from a document: a key present replaces its field (whole lists and nested
// records), an absent key keeps it, an unknown key is ignored.  A changed picture that does not
// name a file under `contentDir` keeps the value it had, with a warning, and so does a field
// with a value outside its range (GameDataRanges), list or nested record whole.  False, with a warning
// and nothing changed, when the document is not a JSON object.
// The document's JSON; nullopt, with a warning, when the text is not JSON.
std::optional<Json> ParseGameDataDocument(std::string_view documentText);
bool OverwriteGameData(GameData& data, const Json& document, const std::filesystem::path& contentDir);
bool OverwriteGameDataFromText(GameData& data, std::string_view documentText, const std::filesystem::path& contentDir);

// A relative path without "..", naming a regular file under `contentDir`.
bool PictureExists(const std::filesystem::path& contentDir, const std::string& picture);

// The authored record: code defaults overwritten by the file.  Pictures that name no file are
// kept, with a warning.  A missing or unreadable file logs an error and gives nullopt.
std::optional<GameData> LoadGameDataFile(const std::filesystem::path& file, const std::filesystem::path& contentDir);

}  // namespace pawlish
