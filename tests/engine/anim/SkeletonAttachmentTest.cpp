// Attachments chosen by name, skins, and how animations and overrides share a slot.
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace pawlish {
namespace {

// Checks what decides the picture in a slot: the setup pose, SetAttachment, the current skin and
// an animation that keys the slot. The fixture builds a Skeleton and an AnimationState on one
// parsed arm rig, so each test starts from the setup pose with an empty log. Pictures() reads the
// outcome through the draw list, while Eyes() plays an animation first and reads the slot itself.
class SkeletonAttachmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
  }
  std::vector<std::string> Pictures() {
    std::vector<SkeletonDrawItem> items;
    skeleton.BuildDrawList(items);
    std::vector<std::string> pictures;
    for (const auto& item : items) pictures.push_back(item.picture);
    return pictures;
  }
  std::string Eyes(const std::string& animation, float time) {
    state.SetAnimation(0, animation, true);
    state.Update(time);
    state.Apply(skeleton);
    return skeleton.FindSlot("eyes")->attachment;
  }

  // Has to stay declared before the next two members, which are initialised from it in declaration
  // order.
  std::shared_ptr<const SkeletonData> data = test::ArmRig();
  Skeleton skeleton{data};
  AnimationState state{data};
};

using Names = std::vector<std::string>;

TEST_F(SkeletonAttachmentTest, SetAttachmentShowsClearsAndRefusesUnknownNames) {
  EXPECT_TRUE(skeleton.SetAttachment("hat", "hat2"));
  EXPECT_EQ(Pictures(), Names({"art/torso.svg", "art/open.svg", "art/hat2.svg"}));

  EXPECT_FALSE(skeleton.SetAttachment("hat", "hat9"));
  EXPECT_TRUE(Log::Contains("Skeleton arm: slot \"hat\" has no attachment \"hat9\""));
  EXPECT_FALSE(skeleton.SetAttachment("scarf", "scarf1"));
  EXPECT_TRUE(Log::Contains("Skeleton arm: no slot \"scarf\""));
  EXPECT_EQ(skeleton.FindSlot("hat")->attachment, "hat2");  // refused changes leave it alone

  EXPECT_TRUE(skeleton.SetAttachment("hat", ""));
  EXPECT_EQ(Pictures(), Names({"art/torso.svg", "art/open.svg"}));
  for (const LogLine& line : Log::Lines()) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
}

TEST_F(SkeletonAttachmentTest, ARefilledDrawListMatchesAFreshOneAsAttachmentsComeAndGo) {
  std::vector<SkeletonDrawItem> reused;
  // The middle step empties the slot, so the reused list must shrink from three items to two and
  // then grow again without keeping a stale picture.
  for (const char* hat : {"hat2", "", "hat1"}) {
    ASSERT_TRUE(skeleton.SetAttachment("hat", hat));
    std::vector<SkeletonDrawItem> fresh;
    skeleton.BuildDrawList(fresh);
    skeleton.RefillDrawList(reused);
    ASSERT_EQ(reused.size(), fresh.size()) << hat;
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(reused[i].picture, fresh[i].picture);
      EXPECT_EQ(reused[i].slot, fresh[i].slot);
      EXPECT_EQ(reused[i].transform.tx, fresh[i].transform.tx);
    }
  }
}

TEST_F(SkeletonAttachmentTest, KeyedSlotsOverrideTheChosenAttachmentOnlyWhileKeyed) {
  ASSERT_TRUE(skeleton.SetAttachment("eyes", "closed"));
  EXPECT_EQ(Eyes("Linear", 0.5f), "closed");  // Linear does not key the eyes
  EXPECT_EQ(Eyes("Blink", 0.25f), "closed");  // before Blink's first key
  // The choice is "closed", so only a time past the 0.75 key, which names "open", tells the keyed
  // value from the chosen one.
  state.Update(0.55f);                         // 0.8: keyed open
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.FindSlot("eyes")->attachment, "open");
  // With no track left, Apply has to bring back the chosen attachment instead of leaving the last
  // keyed one.
  state.ClearTracks();
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.FindSlot("eyes")->attachment, "closed");

  // The setup pose drops the choice too and returns to the rig's own "open".
  skeleton.SetToSetupPose();
  EXPECT_EQ(skeleton.FindSlot("eyes")->attachment, "open");
}

TEST_F(SkeletonAttachmentTest, SkinsLendTheirAttachmentsAndFallBackToDefault) {
  ASSERT_TRUE(skeleton.SetSkin("fancy"));
  // The fancy skin holds only a torso, so the open eyes come from the default skin.
  EXPECT_EQ(Pictures(), Names({"art/fancy_torso.svg", "art/open.svg"}));
  EXPECT_TRUE(skeleton.SetAttachment("hat", "hat1"));  // only in the default skin

  EXPECT_FALSE(skeleton.SetSkin("plain"));
  EXPECT_TRUE(Log::Contains("Skeleton arm: no skin \"plain\""));
  EXPECT_EQ(skeleton.Skin()->name, "fancy");

  ASSERT_TRUE(skeleton.SetSkin(SkeletonData::DEFAULT_SKIN));
  // The hat chosen under the other skin survives the change.
  EXPECT_EQ(Pictures(), Names({"art/torso.svg", "art/open.svg", "art/hat1.svg"}));
}

}  // namespace
}  // namespace pawlish
