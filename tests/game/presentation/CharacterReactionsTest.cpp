#include "game/presentation/CharacterReactions.h"

#include <cmath>
#include <functional>
#include <string>

#include "PresentationFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/presentation/AnimalAppearanceView.h"
#include "game/presentation/CharacterFigures.h"

namespace pawlish {
namespace {

struct ReactionCase {
  const char* name;
  void (*play)(Node&);
  float seconds;
};

class CharacterReactionsTest : public PresentationFixture, public testing::WithParamInterface<ReactionCase> {
 protected:
  // Every picture a reaction shows under the figure is hidden again.
  static int PiecesShown(const Node& figure) {
    int shown = 0;
    for (size_t i = 0; i < figure.ChildCount(); ++i) shown += figure.Child(i).ActiveSelf();
    return shown;
  }
  static void ExpectSettled(const Node& figure) {
    EXPECT_NEAR(figure.LocalPosition().x, 0.f, 1e-4f);
    EXPECT_NEAR(figure.LocalPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(figure.LocalRotation(), 0.f, 1e-3f);
    EXPECT_NEAR(figure.LocalScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(figure.LocalScale().y, 1.f, 1e-4f);
    EXPECT_EQ(PiecesShown(figure), 0);
  }
};

// A reaction moves the figure and then leaves it exactly as it found it, also when another one
// cuts in halfway (a visitor served twice in a row, a pet bathed and groomed at once).
TEST_P(CharacterReactionsTest, MovesTheFigureAndLeavesItAsItWas) {
  const ReactionCase& reaction = GetParam();
  Node& figure = Root().AddChild("Figure");
  reaction.play(figure);
  bool moved = false;
  for (float t = 0; t < reaction.seconds; t += FRAME) {
    Run(FRAME);
    const Vec2 p = figure.LocalPosition(), s = figure.LocalScale();
    moved = moved || std::fabs(p.x) + std::fabs(p.y) > 0.01f || std::fabs(figure.LocalRotation()) > 0.5f ||
            std::fabs(s.x - 1.f) + std::fabs(s.y - 1.f) > 0.01f;
  }
  EXPECT_TRUE(moved) << reaction.name;
  Run(1.5f);
  ExpectSettled(figure);

  for (const ReactionCase& other : {ReactionCase{"stomp", CharacterReactions::Stomp, 0}, reaction}) {
    reaction.play(figure);
    Run(reaction.seconds * 0.5f);
    other.play(figure);
    Run(2.f);
    SCOPED_TRACE(std::string(reaction.name) + " cut by " + other.name);
    ExpectSettled(figure);
  }
}

INSTANTIATE_TEST_SUITE_P(Reactions, CharacterReactionsTest,
                         testing::Values(ReactionCase{"shake", CharacterReactions::ShakeOffWater, CharacterReactions::SHAKE_SECONDS},
                                         ReactionCase{"pose", CharacterReactions::StrikePose, CharacterReactions::POSE_SECONDS},
                                         ReactionCase{"jump", CharacterReactions::JumpForJoy, CharacterReactions::JUMP_SECONDS},
                                         ReactionCase{"stomp", CharacterReactions::Stomp, CharacterReactions::STOMP_SECONDS}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pet answers each service once, when it is finished; a frozen pet (the order bubble's) and
// the same list shown again do not move.
class PetReactionTest : public PresentationFixture {};

TEST_F(PetReactionTest, APetAnswersEachFinishedServiceOnce) {
  AnimalAppearanceView& view = AddAnimalFigure(Root().AddChild("Pet"));
  view.Setup(AnimalType::DOG1);
  Node& figure = view.skeleton->GetNode();
  const auto moves = [&](const std::vector<ServiceType>& services) {
    view.ServicesApplied(services);
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
      Run(FRAME);
      moved = moved || std::fabs(figure.LocalRotation()) > 0.5f || std::fabs(figure.LocalPosition().y) > 0.01f;
    }
    Run(1.5f);
    return moved;
  };
  EXPECT_TRUE(moves({ServiceType::BATH})) << "shakes the water off";
  EXPECT_FALSE(moves({ServiceType::BATH})) << "nothing new";
  EXPECT_TRUE(moves({ServiceType::BATH, ServiceType::GROOMING1})) << "poses";
  view.ClearServices();
  view.StopAnimations();
  EXPECT_FALSE(moves({ServiceType::BATH})) << "frozen";
}

}  // namespace
}  // namespace pawlish
