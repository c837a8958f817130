// Broken skeleton documents and the parse-once cache.
#include "engine/anim/SkeletonLoader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "SkeletonFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace pawlish {
namespace {

// Feeds the loader broken and unusual documents and checks what comes back: an empty skeleton with
// one logged error, not a null pointer. Each broken result is then given to a SkeletonAnimation in
// a scene, to show that playing, changing attachments and drawing all cope with having no data.
// The cache tests derive from this fixture for its cleared log, and write real files to a
// temporary folder that is removed after each test.
class SkeletonLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
  }
};

struct BrokenCase {
  const char* why;
  // A std::string rather than a pointer, because Rig() returns its text by value and a pointer
  // into that would dangle.
  std::string text;
  const char* logged;  // after "Skeleton broken: "
};

// A bone, a slot and an attachment around whatever the case breaks.
std::string Rig(const std::string& extra) {
  // `extra` is pasted in before the closing brace, so it has to begin with a comma. The text
  // around it is valid on its own, which leaves `extra` as the source of the logged error.
  return R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"a": {"picture": "p.svg", "width": 1, "height": 1}}}})" +
         extra + "}";
}

TEST_F(SkeletonLoaderTest, BrokenDocumentsLogWhereAndGiveAnEmptySkeleton) {
  // Each document is meant to trip one check, since the loop below expects exactly one log line.
  // Messages give the place as a path with indexes from zero: in "parent later", bones[1] is "b",
  // whose parent exists but comes after it.
  const BrokenCase cases[] = {
      {"not JSON", "{\"bones\": [", "not JSON"},
      {"not an object", "[]", "expected an object, got array"},
      {"no bones", "{}", "missing \"bones\""},
      {"no root", R"({"bones": []})", "bones: a skeleton needs at least one bone"},
      {"parent later", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "a"}]})",
       "bones[1]: parent \"c\" is not an earlier bone"},
      {"two roots", R"({"bones": [{"name": "a"}, {"name": "b"}]})", "bones[1]: only the first bone may be without a parent"},
      {"wrong type", R"({"bones": [{"name": "a", "x": "far"}]})", "bones[0].x: expected a number, got string"},
      {"slot on no bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
       "slots[0]: no bone \"b\""},
      {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
       "slots[0].color: colour \"fff\" is not hexadecimal"},
      {"unsized picture",
       R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"picture": "p.svg"}}}}})",
       "skins.default.s.x: needs a positive width and height"},
      {"missing setup attachment",
       R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "gone"}]})",
       "slots.s: no skin has the attachment \"gone\" for slot \"s\""},
      {"keyed unknown attachment",
       Rig(R"(, "animations": {"Go": {"slots": {"s": {"attachment": [{"time": 0, "name": "b"}]}}}})"),
       "animations.Go.slots.s.attachment[0]: no skin has the attachment \"b\""},
      {"unknown bone keyed", Rig(R"(, "animations": {"Go": {"bones": {"leg": {"rotate": []}}}})"),
       "animations.Go.bones.leg: no such bone"},
      {"keys out of order",
       Rig(R"(, "animations": {"Go": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
       "animations.Go.bones.root.rotate: keys out of time order"},
      {"bad curve", Rig(R"(, "animations": {"Go": {"bones": {"root": {"rotate": [{"time": 0, "curve": "wobbly"}]}}}})"),
       "animations.Go.bones.root.rotate[0].curve: expected \"linear\", \"stepped\" or [x1, y1, x2, y2]"},
      {"short duration", Rig(R"(, "animations": {"Go": {"duration": 0.5, "events": [{"time": 1, "name": "e"}]}})"),
       "animations.Go: duration is shorter than its last key"},
  };
  // Shared by all the cases, so figures from earlier ones stay in the tree and are updated again
  // along with each new one.
  Scene scene;
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Without this the count below would include lines from the case before.
    Log::Clear();
    auto data = SkeletonLoader::Parse(c.text, "broken");
    EXPECT_TRUE(data->Empty());
    // ASSERT because the next lines index the first entry.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains(std::string("Skeleton broken: ") + c.logged)) << Log::Texts()[0];

    // A figure given it shows and plays nothing, and says so instead of failing.
    auto& figure = scene.Root().AddChild(c.why).AddComponent<SkeletonAnimation>();
    figure.SetSkeletonData(data);
    EXPECT_FALSE(figure.HasData());
    // A name that is not found gives a null entry, so callers have to check the result before
    // using it.
    EXPECT_EQ(figure.State().SetAnimation(0, "Idle", true), nullptr);
    EXPECT_TRUE(Log::Contains("Skeleton broken: SetAnimation: no animation \"Idle\""));
    EXPECT_FALSE(figure.GetSkeleton().SetAttachment("hat", "hat1"));
    scene.Update(0.5f);
    std::vector<SkeletonDrawItem> items;
    figure.BuildDrawList(items);
    EXPECT_TRUE(items.empty());
  }
}

TEST_F(SkeletonLoaderTest, DurationIsTheLastKeyUnlessLonger) {
  // Events count towards the duration too: in "Keys" the last rotation key is at 0.8 but the event
  // at 1.2 decides. In "Held" the stated 2 is longer than the last key and wins, and with neither
  // keys nor a stated length the result is 0.
  auto data = SkeletonLoader::Parse(R"({"bones": [{"name": "root"}], "animations": {
      "Keys": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 0.8}]}}, "events": [{"time": 1.2, "name": "e"}]},
      "Held": {"duration": 2, "bones": {"root": {"rotate": [{"time": 0}, {"time": 0.8}]}}},
      "Empty": {}}})",
                                    "durations");
  ASSERT_FALSE(data->Empty());
  EXPECT_FLOAT_EQ(data->FindAnimation("Keys")->duration, 1.2f);
  EXPECT_FLOAT_EQ(data->FindAnimation("Held")->duration, 2.f);
  EXPECT_FLOAT_EQ(data->FindAnimation("Empty")->duration, 0.f);
  // The document has no name of its own, so the label passed to Parse takes its place.
  EXPECT_EQ(data->name, "durations");
  EXPECT_TRUE(Log::Lines().empty());
}

class SkeletonDataCacheTest : public SkeletonLoaderTest {
 protected:
  // remove_all accepts a path that does not exist, so a test that wrote nothing passes through
  // here as well.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the path is returned. Opening it again truncates, so a second write replaces the content.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("pawlish-skeleton-cache-" + std::to_string(::getpid()));
};

TEST_F(SkeletonDataCacheTest, ParsesEachFileOnceBrokenOnesToo) {
  const auto arm = Write("arm.json", test::ARM_RIG);
  const auto broken = Write("broken.json", "{");
  SkeletonDataCache cache;
  cache.Preload({arm, broken, dir / "missing.json"});
  // Failures take an entry as well, the missing file included, so they are not tried again.
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(Log::Lines().size(), 2u);  // the broken file and the missing one
  EXPECT_TRUE(Log::Contains("missing.json: cannot read the file"));

  auto first = cache.Get(arm);
  EXPECT_EQ(first->name, "arm");
  // Read again, this text would give an empty skeleton and another log line, so a second parse
  // could not go unnoticed.
  Write("arm.json", "{}");  // not read again in this run
  // The same file under another spelling of its path must find the same entry. Comparing shared
  // pointers checks that it is the very same object, not an equal copy.
  EXPECT_EQ(cache.Get(dir / "." / "arm.json"), first);
  EXPECT_TRUE(cache.Get(broken)->Empty());
  EXPECT_EQ(Log::Lines().size(), 2u);
  EXPECT_TRUE(cache.Contains(arm));
  EXPECT_FALSE(cache.Contains(dir / "other.json"));
}

}  // namespace
}  // namespace pawlish
