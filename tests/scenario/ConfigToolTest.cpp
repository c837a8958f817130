// The authoring tool's level operations, run as an author runs them from a shell.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Gives back the raw std::system status, not an exit code, so callers only compare it with 0. The
// shell splits `arguments` at spaces, so the paths put in must not contain any.
int RunTool(const std::string& arguments) {
  const std::string line = std::string(PAWLISH_CONFIGTOOL_PATH) + " " + arguments + " >/dev/null 2>&1";
  return std::system(line.c_str());
}

Json Read(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

// Gives each test a folder of its own with an edited gamedata.json, passed to the tool with
// --content. Outputs go to the same folder, so TearDown removes them too.
class ConfigToolLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pawlish-configtool-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir);
    // The shipped record with the visitors of two main levels put in reverse and their
    // second-chance visitors given odd patience.
    Json data = Read(fs::path(PAWLISH_SOURCE_CONTENT_DIR) / "gamedata.json");
    // Two levels are spoiled alike, so that one can be changed while the other shows whether the
    // tool strayed: the first test picks index 3 and checks that 4 stays as made here.
    for (int index : {3, 4}) {
      Json& level = data["mainLevelsSet"]["levelsOrder"][index];
      std::reverse(level["visitors"].begin(), level["visitors"].end());
      for (Json& v : level["secondChanceVisitors"]) v["patienceDurations"] = {30.0, 20.0, 10.0};
    }
    std::ofstream(dir / "gamedata.json") << data.dump(2);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Equal times count as sorted, and so does a list of none or one: 2, 5, 5 passes and 5, 2 fails.
  static bool Sorted(const Json& visitors) {
    for (size_t i = 1; i < visitors.size(); ++i)
      if (visitors[i - 1]["appearTime"].get<double>() > visitors[i]["appearTime"].get<double>()) return false;
    return true;
  }

  fs::path dir;
};

TEST_F(ConfigToolLevels, SortAndDefaultPatienceTouchOnlyTheChosenLevel) {
  const fs::path out = dir / "out.json";
  ASSERT_EQ(RunTool("levels sort-visitors default-patience-second-chance --set main --index 3 --content " + dir.string() +
                " --out " + out.string()),
            0);
  const Json levels = Read(out)["mainLevelsSet"]["levelsOrder"];
  EXPECT_TRUE(Sorted(levels[3]["visitors"]));
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(levels[3]["secondChanceVisitors"].empty());
  for (const Json& v : levels[3]["secondChanceVisitors"]) EXPECT_EQ(v["patienceDurations"], Json({12.0, 6.0, 4.0}));
  EXPECT_FALSE(Sorted(levels[4]["visitors"])) << "another level was changed";
  EXPECT_EQ(levels[4]["secondChanceVisitors"][0]["patienceDurations"], Json({30.0, 20.0, 10.0}));
}

TEST_F(ConfigToolLevels, ABadOperationOrIndexWritesNothing) {
  // An operation, an index and a set that must be refused, then no operation at all. The cases
  // share one output path, so a file left by one fails the later ones too.
  for (const std::string& arguments : {std::string("levels shuffle-visitors"), std::string("levels sort-visitors --index 999"),
                                       std::string("levels sort-visitors --set bonus"), std::string("levels")}) {
    const fs::path out = dir / "out.json";
    EXPECT_NE(RunTool(arguments + " --content " + dir.string() + " --out " + out.string()), 0) << arguments;
    EXPECT_FALSE(fs::exists(out)) << arguments;
  }
}

}  // namespace
