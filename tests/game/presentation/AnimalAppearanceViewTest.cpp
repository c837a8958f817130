/*
 * Checks how a pet's skeleton figure shows its kind, the services it has received and its idle
 * animations. The tests set up a figure, apply services or change the pause, and then read the
 * slot attachments, the current animation track or the drawn quads. The style upgrade level is set
 * before services are applied, because it picks which hat and scarf appear. The same calls are
 * also made on the still figure of the hand display, through the base type the two share.
 */
#include "game/presentation/AnimalAppearanceView.h"

#include <string>

#include "PresentationFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/QuadBatch.h"
#include "game/presentation/AnimalUIAppearanceView.h"
#include "game/presentation/CharacterFigures.h"
#include "game/presentation/SkeletonQuads.h"

namespace pawlish {
namespace {

// Name of what hangs in a slot, empty when the slot is bare. A slot that does not exist gives its
// own text, so a misspelt slot name cannot pass for an empty one.
std::string Attachment(SkeletonAnimation& figure, const char* slot) {
  const Skeleton::Slot* s = figure.GetSkeleton().FindSlot(slot);
  return s ? s->attachment : "<no slot>";
}

class AnimalAppearanceViewTest : public PresentationFixture {
 protected:
  AnimalAppearanceViewTest() : view(AddAnimalFigure(Root().AddChild("Pet"))) {}

  void SetStyleLevel(int level) { Player().GetUpgrade(UpgradeType::GroomingStyle)->SetLevel(level); }
  SkeletonAnimation& Figure() { return *view.skeleton; }

  AnimalAppearanceView& view;
};

// Each row: services received, the style level, then the bubbles, hat, scarf and scarf shadow.
struct LookCase {
  std::vector<ServiceType> services;
  // Levels count from 0 and the attachment names from 1: level 2 shows "scarf3" and level 5 shows
  // "hat6".
  int styleLevel;
  const char* bubbles;
  const char* hat;
  const char* scarf;
  const char* scarfShadow;
};

class ServiceLookTest : public AnimalAppearanceViewTest, public testing::WithParamInterface<LookCase> {};

// One figure is set up as three kinds of pet in turn, so the look must not depend on the kind or
// on what the previous one wore.
TEST_P(ServiceLookTest, ShowsTheServicesAsAttachmentsInTheStyleOfTheUpgradeLevel) {
  const LookCase& c = GetParam();
  SetStyleLevel(c.styleLevel);
  for (AnimalType type : {AnimalType::CAT1, AnimalType::DOG1, AnimalType::DOG2}) {
    view.Setup(type);
    view.ServicesApplied(c.services);
    Figure().Refresh();  // the idle keys no service slot
    EXPECT_EQ(Attachment(Figure(), "bubbles"), c.bubbles) << ToString(type);
    EXPECT_EQ(Attachment(Figure(), "hat"), c.hat) << ToString(type);
    EXPECT_EQ(Attachment(Figure(), "scarf"), c.scarf) << ToString(type);
    EXPECT_EQ(Attachment(Figure(), "scarf shadow"), c.scarfShadow) << ToString(type);
  }
}

// A bath gives the bubbles, the first grooming the hat, and the second the scarf together with its
// shadow. The last row has no services and must leave every slot bare, whatever the style level.
INSTANTIATE_TEST_SUITE_P(
    Services, ServiceLookTest,
    testing::Values(LookCase{{ServiceType::BATH, ServiceType::GROOMING2}, 2, "bubbles", "", "scarf3", "scarf shadow"},
                    LookCase{{ServiceType::GROOMING1}, 0, "", "hat1", "", ""},
                    LookCase{{ServiceType::GROOMING1, ServiceType::GROOMING2}, 5, "", "hat6", "scarf6", "scarf shadow"},
                    LookCase{{}, 3, "", "", "", ""}));

TEST_F(AnimalAppearanceViewTest, HidingAHatThatWasNeverShownLeavesTheSlotAlone) {
  view.Setup(AnimalType::CAT1);
  Figure().GetSkeleton().SetAttachment("hat", "hat2");  // something else put it there
  // No hat was shown through the view yet, so hiding must not clear a slot that something else
  // filled. Once a service has put a hat there, as below, taking the service away does empty it.
  view.look.HideHat(Figure().GetSkeleton());
  EXPECT_EQ(Attachment(Figure(), "hat"), "hat2");

  view.ServicesApplied({ServiceType::GROOMING1});
  view.ServicesApplied({});
  EXPECT_EQ(Attachment(Figure(), "hat"), "");
}

TEST_F(AnimalAppearanceViewTest, ASecondSetupClearsTheServicesOfTheFirstPet) {
  view.Setup(AnimalType::DOG1);
  view.ServicesApplied({ServiceType::BATH, ServiceType::GROOMING1, ServiceType::GROOMING2});
  // The same kind again on purpose: a setup that skipped its work for an unchanged kind would
  // leave the old services on.
  view.Setup(AnimalType::DOG1);
  EXPECT_EQ(Attachment(Figure(), "bubbles"), "");
  EXPECT_EQ(Attachment(Figure(), "hat"), "");
  EXPECT_EQ(Attachment(Figure(), "scarf"), "");
}

TEST_F(AnimalAppearanceViewTest, TheIdleBreaksIntoOtherIdlesAndComesBackWithOneListenerHowEverOftenItRestarts) {
  view.Setup(AnimalType::CAT1);
  for (int i = 0; i < 5; ++i) view.CycleIdleAnimations();  // every put-down restarts it
  // A listener added on each restart without removing the last would make this 5 or more, and each
  // finished idle would then be handled several times.
  EXPECT_EQ(Figure().State().onComplete.Count(), 1u);
  // The flags must come in this order: first some idle other than "idle 1", then "idle 1" again.
  // Starting out in "idle 1" therefore does not count as coming back.
  bool misc = false, backToBasic = false;
  // At most 3600 frames, a minute of game time; the loop stops as soon as the basic idle is back.
  for (int frame = 0; frame < 60 * 60 && !backToBasic; ++frame) {
    game.Tick(1.0f / 60);
    const std::string name = Figure().State().GetCurrent(0)->Name();
    if (name != "idle 1") misc = true;
    if (misc && name == "idle 1") backToBasic = true;
    ASSERT_LE(Figure().State().onComplete.Count(), 1u);
  }
  EXPECT_TRUE(misc);
  EXPECT_TRUE(backToBasic);
}

TEST_F(AnimalAppearanceViewTest, StoppedItStandsInItsFirstIdlePoseUntilResumed) {
  view.Setup(AnimalType::DOG2);
  // Lets the idle move on first, so that a track time of 0 after the stop shows a return to the
  // first pose and not just a halt.
  Run(0.3f);
  view.StopAnimations();
  TrackEntry* entry = Figure().State().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Name(), "idle 1");
  EXPECT_FALSE(entry->Loop());
  Run(1.0f);
  EXPECT_EQ(Figure().State().GetCurrent(0)->TrackTime(), 0.f);
  view.ResumeAnimations();
  view.CycleIdleAnimations();
  Run(0.2f);
  EXPECT_GT(Figure().State().GetCurrent(0)->TrackTime(), 0.f);
}

TEST_F(AnimalAppearanceViewTest, ThePauseFreezesItAndTheResumeRestoresTheScaleItHad) {
  view.Setup(AnimalType::CAT1);
  GameManager::SetPause(true);
  view.SetTimeScale(1.0f);  // a pet put down while paused
  // The scale asked for during a pause is kept for later, while the figure itself stays at 0.
  EXPECT_EQ(Figure().TimeScale(), 0.f);
  // A second pause in a row must not take the frozen 0 as the scale to restore, or the figure
  // would stay frozen after the resume.
  GameManager::SetPause(true);
  GameManager::SetPause(false);
  EXPECT_EQ(Figure().TimeScale(), 1.f);
}

TEST_F(AnimalAppearanceViewTest, TheShadowAndTheSortingOrderOfTheWholeFigure) {
  view.Setup(AnimalType::CAT1);
  view.HideShadow();
  EXPECT_EQ(Attachment(Figure(), "shadow"), "");
  view.ShowShadow();
  EXPECT_EQ(Attachment(Figure(), "shadow"), "shadow");
  view.SetSortingOrder(7);
  EXPECT_EQ(view.SortingOrder(), 8);  // the body's order; shadow and bubbles are drawn with it
}

TEST_F(AnimalAppearanceViewTest, TheHandsDisplayShowsTheServicedPetFrozen) {
  SetStyleLevel(1);
  AnimalUIAppearanceView& still = AddAnimalUIFigure(Root().AddChild("LeftHandView"));
  AnimalFigure& figure = still;  // as the floor's hand display calls it
  figure.Setup(AnimalType::DOG1);
  // Style level 1 was set above, so this grooming shows "hat2".
  figure.ServicesApplied({ServiceType::GROOMING1, ServiceType::BATH});
  figure.StopAnimations();
  Run(1.0f);
  SkeletonAnimation& skeleton = *still.skeleton;
  EXPECT_EQ(skeleton.TimeScale(), 0.f);
  EXPECT_EQ(skeleton.State().GetCurrent(0)->Name(), "idle 1");
  EXPECT_EQ(skeleton.State().GetCurrent(0)->TrackTime(), 0.f);
  EXPECT_EQ(Attachment(skeleton, "hat"), "hat2");
  EXPECT_EQ(Attachment(skeleton, "bubbles"), "bubbles");

  figure.Setup(AnimalType::CAT1);  // the next pet in that hand
  EXPECT_EQ(Attachment(skeleton, "hat"), "");
}

TEST_F(AnimalAppearanceViewTest, TheDrawnQuadsFollowTheServicesAndStopWhenNothingDraws) {
  view.Setup(AnimalType::CAT1);
  QuadBatch& batch = *view.GetNode().GetComponent<QuadBatch>();
  game.Tick(FRAME);
  // The quad count of the bare pet is the baseline; it depends on the figure's data, so only
  // differences from it are checked.
  const size_t plain = batch.quads.size();
  ASSERT_GT(plain, 0u);
  view.ServicesApplied({ServiceType::GROOMING1, ServiceType::GROOMING2});
  game.Tick(FRAME);
  EXPECT_EQ(batch.quads.size(), plain + 3);  // hat, scarf and its shadow

  // With drawing off the batch is not rebuilt, so it keeps its three extra quads although the
  // services are gone. The first frame after drawing is back on catches up.
  SkeletonQuads::SetDrawing(false);
  view.ServicesApplied({});
  game.Tick(FRAME);
  EXPECT_EQ(batch.quads.size(), plain + 3);
  // The switch is static and outlives this test, so it has to be turned on again.
  SkeletonQuads::SetDrawing(true);
  game.Tick(FRAME);
  EXPECT_EQ(batch.quads.size(), plain);
}

}  // namespace
}  // namespace pawlish
