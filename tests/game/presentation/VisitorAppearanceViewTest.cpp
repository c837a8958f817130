/*
 * Checks how a visitor's actions choose the clip on track 0 of its skeleton, when the follow-up of
 * an emotion runs, and how the figure turns. Clip lengths are read from the skeleton's own data,
 * so the timing follows the animation if it is changed.
 */
#include "game/presentation/VisitorAppearanceView.h"

#include <string>

#include "PresentationFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/presentation/CharacterFigures.h"

namespace pawlish {
namespace {

class VisitorAppearanceViewTest : public PresentationFixture {
 protected:
  VisitorAppearanceViewTest() : view(AddVisitorFigure(Root().AddChild("Visitor"), VisitorType::Lizy)) {}

  std::string Current() { return view.skeleton->State().GetCurrent(0)->Name(); }
  // Gives 0 for a clip the skeleton lacks, which callers have to rule out before relying on the
  // time.
  float Length(const std::string& name) {
    for (const auto& clip : view.skeleton->GetSkeleton().Data().animations)
      if (clip.name == name) return clip.duration;
    return 0;
  }

  VisitorAppearanceView& view;
};

TEST_F(VisitorAppearanceViewTest, IdlesWalksAndWalksWithItsPetOnceItHasIt) {
  EXPECT_TRUE(Current() == "Idle" || Current() == "Idle_Nar") << Current();
  view.Walk();
  EXPECT_EQ(Current(), "Walk");
  view.TakeAnimal();
  view.Walk();
  EXPECT_EQ(Current(), "WalkWithPet");
}

TEST_F(VisitorAppearanceViewTest, EmotionsRunTheirFollowUpOnceAfterPlayingThrough) {
  for (const char* emotion : {"Elated", "PissedOff"}) {
    int followUps = 0;
    if (std::string(emotion) == "Elated")
      view.Happy([&] { ++followUps; });
    else
      view.PissOff([&] { ++followUps; });
    EXPECT_EQ(Current(), emotion);
    const float length = Length(emotion);
    // Catches a missing clip and keeps the shortened run below positive.
    ASSERT_GT(length, 0.2f);
    Run(length - 0.1f);
    EXPECT_EQ(followUps, 0) << emotion;
    Run(0.2f);
    EXPECT_EQ(followUps, 1) << emotion;
    // A further full length would expose a follow-up that fires again on a repeated clip.
    Run(length);
    EXPECT_EQ(followUps, 1) << emotion;
  }
}

TEST_F(VisitorAppearanceViewTest, APartOfTheOrderIsCheeredAndTheVisitorIdlesAgain) {
  view.PartOfOrderReceived();
  EXPECT_EQ(Current(), "Elated");
  Run(Length("Elated") + 0.1f);
  EXPECT_TRUE(Current() == "Idle" || Current() == "Idle_Nar") << Current();
  // The emotion plays once, but the idle after it has to loop or the visitor would freeze.
  EXPECT_TRUE(view.skeleton->State().GetCurrent(0)->Loop());
}

TEST_F(VisitorAppearanceViewTest, TurnsByMirroringTheSkeletonOnly) {
  // A size other than 1 shows that turning changes only the sign. The sign comes from the
  // direction's x alone; y is ignored.
  view.skeleton->GetSkeleton().scaleX = 1.2f;
  view.TurnInDirection({-1, 0.3f});
  EXPECT_EQ(view.skeleton->GetSkeleton().scaleX, -1.2f);
  view.TurnInDirection({0.4f, -1});
  EXPECT_EQ(view.skeleton->GetSkeleton().scaleX, 1.2f);
  EXPECT_EQ(view.GetNode().LocalScale().x, 1.f);
}

}  // namespace
}  // namespace pawlish
