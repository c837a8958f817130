/*
 * Picks the content folder from the environment, the installed layout or the source tree, in that
 * order. The environment is read again at each call, while the binary's folder is looked up once.
 */
#include "engine/io/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace pawlish {

std::filesystem::path ChooseContentDir(const char* env, const std::filesystem::path& binaryDir,
                                       const std::filesystem::path& sourceDir) {
  // An empty variable counts as unset; a set one is taken without checking that the folder exists.
  if (env && *env) return env;
  if (!binaryDir.empty()) {
    // A binary in /usr/bin gives /usr/share/pawlish/content.
    const std::filesystem::path installed = binaryDir.parent_path() / "share" / "pawlish" / "content";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return sourceDir;
}

std::filesystem::path BinaryDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DefaultContentDir() {
  static const std::filesystem::path binaryDir = BinaryDir();
  return ChooseContentDir(std::getenv("PAWLISH_CONTENT_DIR"), binaryDir, PAWLISH_SOURCE_CONTENT_DIR);
}

}  // namespace pawlish
