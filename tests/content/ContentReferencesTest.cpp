// Every picture and sound a content file names is a file of the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/ContentReader.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
  if (const char* dir = std::getenv("PAWLISH_CONTENT_DIR"); dir && *dir) return dir;
  return PAWLISH_SOURCE_CONTENT_DIR;
}

// Names are written from the content folder, from the file's own folder, or from the art and
// audio folders.
bool Resolves(const fs::path& file, const std::string& name) {
  const fs::path content = ContentDir();
  for (const fs::path& base : {content, file.parent_path(), content / "art", content / "audio"})
    if (fs::is_regular_file(base / name)) return true;
  return false;
}

void CollectNames(const Json& value, std::vector<std::string>& names) {
  static const std::regex media(R"(\.(svg|png|wav|ogg)$)");
  if (value.is_object() || value.is_array()) {
    for (const Json& child : value) CollectNames(child, names);
  } else if (value.is_string() && std::regex_search(value.get<std::string>(), media)) {
    names.push_back(value.get<std::string>());
  }
}

TEST(ContentReferences, EveryNamedPictureAndSoundExists) {
  int named = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ContentDir())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto json = ParseJson(text.str(), &error);
    ASSERT_TRUE(json.has_value()) << entry.path() << ": " << error;
    std::vector<std::string> names;
    CollectNames(*json, names);
    named += static_cast<int>(names.size());
    for (const std::string& name : names) EXPECT_TRUE(Resolves(entry.path(), name)) << entry.path() << " names " << name;
  }
  EXPECT_GT(named, 100) << "the content files name their pictures and sounds";
}

}  // namespace
}  // namespace pawlish
