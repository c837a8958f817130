#pragma once
// Replacing a file so that a reader, or a crash at any point, finds the old contents or the new
// ones and never a part: a temporary sibling is written and synced, then renamed over the file,
// then the folder is synced.
#include <filesystem>
#include <string>

namespace pawlish {

// Empty on success, else what failed (the temporary file is removed again).  With `backup`, the
// previous file is kept under that name first: a hard link keeps the file in place throughout;
// where links are unsupported a rename leaves a moment with only the backup.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                                const std::filesystem::path& backup = {});

// Runs after every file replaced, where the folder's sync alone does not make it last (a browser
// keeps its files in memory until they are copied to its storage).  None by default.
void SetAfterFileReplaced(void (*hook)());

}  // namespace pawlish
