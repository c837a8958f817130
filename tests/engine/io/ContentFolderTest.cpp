#include "engine/io/ContentFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and share/pawlish/content/, and a binary folder with nothing beside it.
class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("pawlish-content-folder-" + std::to_string(::getpid()));
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/pawlish/content");
    fs::create_directories(root / "build/apps/pawlish");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ContentFolderTest, EnvironmentThenInstalledFolderThenSourceTree) {
  const fs::path source = "/src/content";
  const fs::path installed = root / "prefix/share/pawlish/content";
  struct Case {
    const char* env;
    fs::path binaryDir;
    fs::path expected;
  } cases[] = {
      {"/elsewhere", root / "prefix/bin", "/elsewhere"},        // the override wins
      {nullptr, root / "prefix/bin", installed},                 // installed: beside the binary
      {"", root / "prefix/bin", installed},                      // set but empty counts as unset
      {nullptr, root / "build/apps/pawlish", source},            // a build folder: the sources'
      {nullptr, fs::path(), source},                             // no binary path known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binaryDir.string() + " env " + (c.env ? c.env : "(unset)"));
    EXPECT_EQ(ChooseContentDir(c.env, c.binaryDir, source), c.expected);
  }
}

TEST(ContentFolder, BinaryDirIsTheRunningTestsFolder) {
  const fs::path dir = BinaryDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::exists(dir / "test_engine_io")) << dir;
}

}  // namespace
}  // namespace pawlish
