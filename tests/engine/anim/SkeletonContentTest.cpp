// The shipped characters: every file loads, has the animations and slots the game plays by name,
// sits on existing art of the right size, and loops without a hitch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/core/Log.h"
#include "engine/io/ContentFolder.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// Holds the shipped character files against what is asked of them by name. Kinds() is the table of
// characters with their looped and one-shot animations and their bones, and the tests walk it,
// loading each file through SkeletonLoader. The loop test compares the poses that PoseAt() gives
// at both ends of a clip, the art test compares attachment sizes with the SVG text, and the last
// test dresses the pets through a live Skeleton.
struct Kind {
  std::vector<std::string> characters;
  std::vector<std::string> looped;  // played with loop = true
  std::vector<std::string> once;    // one-shots whose completion the game waits for
  std::vector<std::string> bones;   // places the game hangs things on
};

// The order matters, because the grooming test takes the pets as Kinds()[2]. A new character file
// needs an entry here as well, since the folder scan must match this table exactly.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {{"barry", "lizy", "nolan", "stacy"},
       {"Idle", "Idle_Nar", "Walk", "WalkWithPet", "AngryIdle", "HappyIdle", "HappyIdle01"},
       {"Elated", "PissedOff"},
       {"pet"}},
      {{"assistant"},
       {"Idle", "Idle_Nar", "Walk", "Run", "LeftHandIdle", "LeftHandRun", "RightHandIdle", "RightHandRun",
        "BothHandIdle", "BothHandRun"},
       {"Succeed", "Lose", "Lose_01"},
       {"hand_left", "hand_right"}},
      {{"cat1", "dog1", "dog2"}, {"idle 1"}, {"idle 2", "idle 3"}, {}},
  };
  return kinds;
}

// A file that cannot be opened gives an empty string, which the size pattern then fails to match.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pose a clip gives at `time`, from the setup pose.
SkeletonPose PoseAt(const SkeletonData& data, const SkeletonClip& clip, float time) {
  SkeletonPose pose;
  std::vector<SkeletonBonePose> setup;
  for (const auto& b : data.bones) setup.push_back(b.setup);
  pose.bones = setup;
  for (const auto& s : data.slots) {
    pose.colors.push_back(s.color);
    // A null pointer stands for a slot that shows nothing. The others point at strings owned by
    // `data`, so the pose must not outlive it.
    pose.attachments.push_back(s.attachment.empty() ? nullptr : &s.attachment);
  }
  clip.Apply(pose, setup, time);
  return pose;
}

class SkeletonContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
  }
  std::shared_ptr<const SkeletonData> Load(const std::string& character) {
    return SkeletonLoader::Load(DefaultContentDir() / "characters" / (character + ".json"));
  }
};

TEST_F(SkeletonContentTest, EveryCharacterFileLoadsAndIsKnown) {
  std::set<std::string> known;
  for (const Kind& kind : Kinds()) known.insert(kind.characters.begin(), kind.characters.end());
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(DefaultContentDir() / "characters"))
    if (entry.path().extension() == ".json") found.insert(entry.path().stem().string());
  // Comparing whole sets catches both directions: a file without a table entry and an entry
  // without a file.
  EXPECT_EQ(found, known);
  for (const std::string& character : found) {
    auto data = Load(character);
    EXPECT_FALSE(data->Empty()) << character;
    EXPECT_EQ(data->name, character);
  }
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(Log::Lines().empty()) << Log::Texts().front();
}

TEST_F(SkeletonContentTest, EveryCharacterHasTheAnimationsAndBonesTheGameUses) {
  for (const Kind& kind : Kinds()) {
    for (const std::string& character : kind.characters) {
      auto data = Load(character);
      for (const auto* list : {&kind.looped, &kind.once})
        for (const std::string& name : *list) {
          const SkeletonClip* clip = data->FindAnimation(name);
          // ASSERT leaves the test here, so the duration below is not read through a null pointer.
          ASSERT_NE(clip, nullptr) << character << " has no \"" << name << "\"";
          // A one-shot that ended at once would fire its completion before anyone saw it.
          EXPECT_GE(clip->duration, 0.5f) << character << " " << name;
        }
      // FindBone gives an index, and 0 is a valid answer, being the first bone.
      for (const std::string& bone : kind.bones) EXPECT_GE(data->FindBone(bone), 0) << character << " " << bone;
    }
  }
}

TEST_F(SkeletonContentTest, LoopsEndOnTheirFirstPose) {
  for (const Kind& kind : Kinds()) {
    for (const std::string& character : kind.characters) {
      auto data = Load(character);
      for (const std::string& name : kind.looped) {
        const SkeletonClip& clip = *data->FindAnimation(name);
        // A looped clip goes from its end straight back to time 0, so any difference between these
        // two poses would show as a jump on each pass.
        const SkeletonPose start = PoseAt(*data, clip, 0.f), end = PoseAt(*data, clip, clip.duration);
        for (size_t i = 0; i < start.bones.size(); ++i) {
          const auto &a = start.bones[i], &b = end.bones[i];
          const std::string what = character + " " + name + " bone " + data->bones[i].name;
          EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
          EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
          // Angles are compared as plain degrees, so both ends of a clip must use the same number
          // and not one a full turn away, such as 0 and 360.
          EXPECT_NEAR(a.rotation, b.rotation, 0.05f) << what;
          EXPECT_NEAR(a.scaleX, b.scaleX, 1e-3f) << what;
          EXPECT_NEAR(a.scaleY, b.scaleY, 1e-3f) << what;
        }
        for (size_t i = 0; i < start.attachments.size(); ++i) {
          // Names are compared as text because equal names may sit at different addresses. A null
          // pointer and an empty name both count as showing nothing.
          const std::string a = start.attachments[i] ? *start.attachments[i] : "";
          const std::string b = end.attachments[i] ? *end.attachments[i] : "";
          EXPECT_EQ(a, b) << character << " " << name << " slot " << data->slots[i].name;
        }
      }
    }
  }
}

TEST_F(SkeletonContentTest, EveryAttachmentIsExistingArtAtItsOwnSize) {
  // [^>]* keeps the search inside the opening svg tag. Height must follow width directly and both
  // must be bare numbers: "120" matches, "120px" does not.
  const std::regex svgSize(R"re(<svg[^>]*\bwidth="([0-9.]+)"\s+height="([0-9.]+)")re");
  for (const Kind& kind : Kinds()) {
    for (const std::string& character : kind.characters) {
      auto data = Load(character);
      for (const SkeletonSkin& skin : data->skins) {
        // The key pairs a slot index with the attachment name, which is why key.first looks up the
        // slot below.
        for (const auto& [key, attachment] : skin.attachments) {
          const fs::path picture = DefaultContentDir() / attachment.picture;
          const std::string what = character + " " + data->slots[key.first].name + "/" + key.second;
          ASSERT_TRUE(fs::exists(picture)) << what << ": " << attachment.picture;
          std::smatch m;
          // The match results hold iterators into the searched string, so the text needs a
          // variable that lives as long as they are read.
          const std::string text = ReadText(picture);
          ASSERT_TRUE(std::regex_search(text, m, svgSize)) << attachment.picture;
          // Skeleton files are in world units, the art in pixels at 100 per unit.
          EXPECT_NEAR(attachment.size.x * 100.f, std::stof(m[1]), 0.01f) << what;
          // For example, a height of 1.2 units needs art 120 pixels high.
          EXPECT_NEAR(attachment.size.y * 100.f, std::stof(m[2]), 0.01f) << what;
        }
      }
    }
  }
}

TEST_F(SkeletonContentTest, PetsWearEveryGroomingStyleAndBathFoam) {
  constexpr int GROOMING_STYLE_LEVELS = 6;
  for (const std::string& character : Kinds()[2].characters) {
    auto data = Load(character);
    Skeleton pet(data);
    for (const char* slot : {"hat", "scarf", "scarf shadow", "bubbles"}) {
      ASSERT_NE(pet.FindSlot(slot), nullptr) << character << " " << slot;
      // These slots must start empty in the setup pose, so that nothing shows until it is set by
      // name.
      EXPECT_EQ(pet.FindSlot(slot)->attachment, "") << character << " shows " << slot << " before any service";
    }
    EXPECT_EQ(pet.FindSlot("shadow")->attachment, "shadow") << character;
    // The attachment for grooming-style level n is "hat"/"scarf" followed by n + 1.
    for (int level = 0; level < GROOMING_STYLE_LEVELS; ++level) {
      // Levels 0 to 5 ask for hat1 to hat6. Each call replaces the one before, so the pet leaves
      // the loop wearing hat6 and scarf6.
      EXPECT_TRUE(pet.SetAttachment("hat", "hat" + std::to_string(level + 1))) << character << " level " << level;
      EXPECT_TRUE(pet.SetAttachment("scarf", "scarf" + std::to_string(level + 1))) << character << " level " << level;
    }
    EXPECT_TRUE(pet.SetAttachment("scarf shadow", "scarf shadow")) << character;
    EXPECT_TRUE(pet.SetAttachment("bubbles", "bubbles")) << character;
    std::vector<SkeletonDrawItem> items;
    pet.BuildDrawList(items);
    // The list runs back to front, so the last item is drawn on top. Hat, scarf and foam are all
    // on by now, which makes the check cover the overlap.
    EXPECT_EQ(items.back().picture, "art/pets/bubbles.svg") << character << ": the foam goes over everything";
  }
  EXPECT_TRUE(Log::Lines().empty()) << Log::Texts().front();
}

}  // namespace
}  // namespace pawlish
