#include "engine/io/PrefStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("pawlish-prefs-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Sibling(const std::string& suffix) const { return fs::path(file_.string() + suffix); }
  static void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string ReadText(const fs::path& p) {
    std::stringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
  }
  // Two successful saves: the primary holds coins=2, the backup coins=1.
  void SaveTwice() {
    PrefStore store(file_);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Flush());
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefStoreTest, ValuesRoundTripThroughTheFileAndFlushWritesOnlyWhenDirty) {
  PrefStore store(file_);
  EXPECT_FALSE(store.Dirty());
  store.SetString("playerData", R"({"coins":5,"name":"Zoë"})");
  store.SetInt("level", 7);
  store.SetInt("negative", -40);
  EXPECT_TRUE(store.Dirty());
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.Dirty());
  EXPECT_FALSE(fs::exists(Sibling(".tmp")));

  // A clean store does not touch the disk.
  fs::remove(file_);
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(file_));
  store.SetInt("level", 7);  // same value: nothing changed
  EXPECT_FALSE(store.Dirty());
  store.SetInt("level", 8);
  ASSERT_TRUE(store.Flush());

  PrefStore reread(file_);
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.GetString("playerData"), R"({"coins":5,"name":"Zoë"})");
  EXPECT_EQ(reread.GetInt("level", -1), 8);
  EXPECT_EQ(reread.GetInt("negative"), -40);
  // Each key keeps its kind; asking for the other kind gives the default.
  EXPECT_EQ(reread.GetInt("playerData", 3), 3);
  EXPECT_EQ(reread.GetString("level", "none"), "none");
  EXPECT_TRUE(reread.HasKey("level"));
  EXPECT_FALSE(reread.HasKey("missing"));
  EXPECT_FALSE(reread.Dirty());

  reread.DeleteKey("level");
  EXPECT_FALSE(reread.HasKey("level"));
  reread.DeleteAll();
  ASSERT_TRUE(reread.Flush());
  PrefStore emptied(file_);
  ASSERT_TRUE(emptied.Load());
  EXPECT_FALSE(emptied.HasKey("playerData"));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefStoreTest, NoFileAndMemoryOnlyStoresStartEmptyAndWriteNothing) {
  PrefStore fresh(file_);
  EXPECT_TRUE(fresh.Load());
  EXPECT_FALSE(fresh.HasKey("playerData"));

  PrefStore memory;
  memory.SetString("TCandPrivacy", "accepted");
  EXPECT_TRUE(memory.Flush());
  EXPECT_FALSE(memory.Dirty());
  EXPECT_EQ(memory.GetString("TCandPrivacy"), "accepted");
  EXPECT_TRUE(memory.Load());  // nothing to read: the memory store starts over
  EXPECT_FALSE(memory.HasKey("TCandPrivacy"));
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefStoreTest, CrashBeforeTheRenameKeepsTheLastSavedValues) {
  SaveTwice();
  // The next save died after writing its temporary file (here: half written).
  WriteText(Sibling(".tmp"), R"({"coins": 3, "lev)");

  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("coins"), 2);
  EXPECT_TRUE(Log::Lines().empty());
  store.SetInt("coins", 4);
  ASSERT_TRUE(store.Flush());
  PrefStore reread(file_);
  reread.Load();
  EXPECT_EQ(reread.GetInt("coins"), 4);
}

TEST_F(PrefStoreTest, MissingPrimaryNextToABackupUsesTheBackupAndRewritesThePrimary) {
  SaveTwice();
  fs::rename(file_, Sibling(".bak"));  // a save stopped between moving the file aside and the rename

  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("coins"), 2);
  EXPECT_TRUE(Log::Contains("prefs.json is missing; using the backup"));
  EXPECT_TRUE(store.Dirty());
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(fs::exists(file_));
}

TEST_F(PrefStoreTest, UnreadablePrimaryFallsBackToTheBackupAndIsKeptAside) {
  SaveTwice();
  WriteText(file_, "{\"coins\": 2,,");

  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("coins"), 1);
  EXPECT_TRUE(Log::Contains("prefs.json does not parse; using the backup"));
  EXPECT_EQ(ReadText(Sibling(".corrupt-1")), "{\"coins\": 2,,");

  // Later saves never overwrite the kept file; a second bad primary gets the next number.
  ASSERT_TRUE(store.Flush());
  WriteText(file_, "[1, 2]");  // valid JSON, but not an object of preferences
  PrefStore again(file_);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("coins"), 1);
  EXPECT_EQ(ReadText(Sibling(".corrupt-1")), "{\"coins\": 2,,");
  EXPECT_EQ(ReadText(Sibling(".corrupt-2")), "[1, 2]");
}

TEST_F(PrefStoreTest, DeeplyNestedPrimaryIsSetAsideLikeAnyUnreadableOne) {
  SaveTwice();
  const std::string deep = "{\"coins\": 2, \"x\": " + std::string(90000, '[') + std::string(90000, ']') + "}";
  WriteText(file_, deep);

  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("coins"), 1);
  EXPECT_TRUE(Log::Contains("nested deeper than 256 levels; refused"));
  EXPECT_TRUE(Log::Contains("prefs.json does not parse; using the backup"));
  EXPECT_EQ(ReadText(Sibling(".corrupt-1")), deep);
}

TEST_F(PrefStoreTest, BothCopiesUnreadableStartEmptyWithAnErrorAndDestroyNothing) {
  WriteText(file_, "garbage");
  WriteText(Sibling(".bak"), "");

  PrefStore store(file_);
  EXPECT_FALSE(store.Load());
  EXPECT_FALSE(store.HasKey("coins"));
  ASSERT_FALSE(Log::Lines().empty());
  EXPECT_EQ(Log::Lines().back().level, LogLevel::Error);
  EXPECT_TRUE(Log::Contains("no readable copy of prefs.json"));
  EXPECT_EQ(ReadText(Sibling(".corrupt-1")), "garbage");
  EXPECT_TRUE(fs::exists(Sibling(".bak.corrupt-1")));

  store.SetInt("coins", 9);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadText(Sibling(".corrupt-1")), "garbage");
}

TEST_F(PrefStoreTest, EntriesOfOtherKindsAreSkippedWithoutLosingTheRest) {
  WriteText(file_, R"({"coins": 12, "speed": 1.5, "nested": {"a": 1}, "huge": 99999999999, "name": "Bo"})");
  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("coins"), 12);
  EXPECT_EQ(store.GetString("name"), "Bo");
  EXPECT_FALSE(store.HasKey("speed"));
  EXPECT_FALSE(store.HasKey("huge"));
  EXPECT_TRUE(Log::Contains("key \"nested\" is neither text nor an integer"));
}

// A record stored as an object instead of its text is read as that text, not dropped.
TEST_F(PrefStoreTest, AnObjectOrArrayValueReadsAsItsJsonText) {
  WriteText(file_, R"({"record": {"coins": 5, "name": "Bo"}, "list": [1, 2]})");
  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetString("record"), R"({"coins":5,"name":"Bo"})");
  EXPECT_EQ(store.GetString("list"), "[1,2]");
}

// A value that parses but does not load: the caller reads the backup's value and keeps the
// damaged file from becoming the backup, so later saves cannot replace the good copy.
TEST_F(PrefStoreTest, TheBackupOutlivesAFileSetAsideAfterLoading) {
  {
    PrefStore store(file_);
    store.SetString("record", "good");
    ASSERT_TRUE(store.Flush());
    store.SetString("record", "damaged");
    ASSERT_TRUE(store.Flush());
  }
  PrefStore store(file_);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.BackupString("record"), "good");
  EXPECT_EQ(store.BackupString("missing"), std::nullopt);
  store.SetAsideLoadedFile();
  EXPECT_TRUE(store.Dirty());
  EXPECT_TRUE(Log::Contains("kept the damaged prefs.json as prefs.json.corrupt-1"));
  EXPECT_NE(ReadText(Sibling(".corrupt-1")).find("damaged"), std::string::npos);

  store.SetString("record", "restored");
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.BackupString("record"), "good") << "the first save after the damage keeps the backup";
  store.SetString("record", "next");
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.BackupString("record"), "restored");
  EXPECT_EQ(PrefStore().BackupString("record"), std::nullopt) << "memory-only store";
}

TEST_F(PrefStoreTest, FailedFlushStaysDirtyAndReportsOnce) {
  WriteText(dir_ / "blocker", "a file where the folder should be");
  PrefStore store(dir_ / "blocker" / "prefs.json");
  store.SetInt("coins", 1);
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Contains("could not save"));
}

TEST_F(PrefStoreTest, ABackgroundFlushSavesTheValuesOfItsMomentAndAFlushAfterItTheRest) {
  {
    PrefStore store(file_);
    store.SetInt("coins", 1);
    store.FlushInBackground();
    EXPECT_FALSE(store.Dirty());
    store.SetInt("coins", 2);  // while the writer may still be at it
    EXPECT_TRUE(store.Dirty());
  }  // the store ends after the write under way, without the change after it
  PrefStore first(file_);
  ASSERT_TRUE(first.Load());
  EXPECT_EQ(first.GetInt("coins"), 1);

  first.SetInt("coins", 3);
  first.FlushInBackground();
  first.SetInt("coins", 4);
  ASSERT_TRUE(first.Flush());  // waits for the background write, then writes on this thread
  PrefStore second(file_);
  ASSERT_TRUE(second.Load());
  EXPECT_EQ(second.GetInt("coins"), 4);
  PrefStore backup(Sibling(".bak"));
  ASSERT_TRUE(backup.Load());
  EXPECT_EQ(backup.GetInt("coins"), 3) << "the background write took its turn in the backup chain";
}

// Frames hand copies faster than the disk takes them: a copy waiting is replaced by the next,
// and the last one is what ends on disk once waited for, never an older one after it.
TEST_F(PrefStoreTest, BackgroundFlushesFasterThanTheDiskEndWithTheLatestValues) {
  PrefStore store(file_);
  store.SetString("record", std::string(20000, 'r'));
  for (int frame = 1; frame <= 300; ++frame) {
    store.SetInt("coins", frame);
    store.FlushInBackground();  // may leave the hand-off to the next frame, never waits
  }
  store.WaitForBackgroundWrite();
  EXPECT_FALSE(store.Dirty());
  PrefStore saved(file_);
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.GetInt("coins"), 300);
  EXPECT_EQ(saved.GetString("record").size(), 20000u);
}

TEST_F(PrefStoreTest, AFailedBackgroundFlushMakesTheStoreDirtyAgainAndReportsOnce) {
  WriteText(dir_ / "blocker", "a file where the folder should be");
  PrefStore store(dir_ / "blocker" / "prefs.json");
  store.SetInt("coins", 1);
  for (int frame = 0; frame < 3; ++frame) store.FlushInBackground();
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.Dirty());
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Contains("could not save"));
}

// The page copies its save folder to the browser's storage from this hook: it must follow every
// file put in place, and only those.
int filesReplaced = 0;

TEST_F(PrefStoreTest, EveryFileWrittenInPlaceAndNoOtherCallsTheAfterReplacedHook) {
  SetAfterFileReplaced([] { ++filesReplaced; });
  filesReplaced = 0;
  PrefStore store(file_);
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(filesReplaced, 1);
  ASSERT_TRUE(store.Flush());  // nothing changed: nothing written
  EXPECT_EQ(filesReplaced, 1);
  store.SetInt("coins", 2);
  store.FlushInBackground();
  store.WaitForBackgroundWrite();
  EXPECT_EQ(filesReplaced, 2);

  WriteText(dir_ / "blocker", "a file where the folder should be");
  PrefStore blocked(dir_ / "blocker" / "prefs.json");
  blocked.SetInt("coins", 1);
  EXPECT_FALSE(blocked.Flush());
  EXPECT_EQ(filesReplaced, 2) << "a failed write put nothing in place";
  SetAfterFileReplaced(nullptr);
}

}  // namespace
}  // namespace pawlish
