// Timeline interpolation, bone transforms and the draw list.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "SkeletonFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace pawlish {
namespace {

// Checks the numbers a posed skeleton ends up with: interpolated keys, bones carried by their
// parents and by a scene node, and the corners of drawn pictures. PoseAt() runs the usual chain of
// choosing an animation, advancing the state, applying it and updating world transforms, and the
// steps must keep that order because each uses the result of the one before. Other tests go
// through SkeletonAnimation, where the scene drives the time and the pose is worked out on
// reading.
constexpr float EPS = 1e-3f;

struct Posed {
  Skeleton skeleton;
  AnimationState state;
};

// Plays `animation` from its start and poses the skeleton `time` seconds in.
Posed PoseAt(const std::string& animation, bool loop, float time) {
  // Skeleton and state share one data object, so both describe the same bones and slots.
  auto data = test::ArmRig();
  Posed p{Skeleton(data), AnimationState(data)};
  p.state.SetAnimation(0, animation, loop);
  p.state.Update(time);
  p.state.Apply(p.skeleton);
  // Apply changes the bones' local poses; positions that depend on a parent are right only after
  // this call.
  p.skeleton.UpdateWorldTransform();
  return p;
}

struct RotationCase {
  const char* animation;
  bool loop;
  float time;
  float armRotation;  // setup 30 plus the keyed angle
};

TEST(SkeletonPoseTest, BoneRotationFollowsTheKeysCurves) {
  // Looped Linear at 1.25 is 0.25 into the second pass: 0.25 * 90 + 30 = 52.5. Stepped keeps its
  // first angle right up to the next key. The Eased curve is symmetric, so halfway gives 50 + 30 =
  // 80, and the keyed parts at 0.25 and 0.75, about 12.92 and 87.08, add up to 100.
  const RotationCase cases[] = {
      {"Linear", false, 0.f, 30.f},       {"Linear", false, 0.5f, 75.f},
      {"Linear", false, 1.f, 120.f},      {"Linear", false, 3.f, 120.f},  // held at the end
      {"Linear", true, 1.25f, 52.5f},     // wrapped into the second pass
      {"Stepped", false, 0.99f, 30.f},    {"Stepped", false, 1.f, 120.f},
      {"Eased", false, 0.1f, 31.9723f},   {"Eased", false, 0.25f, 42.9167f},
      {"Eased", false, 0.5f, 80.f},       {"Eased", false, 0.75f, 117.0838f},
  };
  for (const RotationCase& c : cases) {
    Posed p = PoseAt(c.animation, c.loop, c.time);
    EXPECT_NEAR(p.skeleton.FindBone("arm")->pose.rotation, c.armRotation, EPS)
        << c.animation << (c.loop ? " looped" : " once") << " at " << c.time;
  }
}

TEST(SkeletonPoseTest, TranslateAddsScaleMultipliesAndColourBlends) {
  // Move lasts 2 seconds, so 1 second is halfway through each of its keys: scale x goes from 1 to
  // 2 and gives 1.5, scale y from 1 to 0.5 and gives 0.75.
  Posed p = PoseAt("Move", false, 1.f);
  const SkeletonBonePose& hand = p.skeleton.FindBone("hand")->pose;
  EXPECT_NEAR(hand.x, 5.f + 2.f, EPS);  // setup x 5 plus half of 4
  EXPECT_NEAR(hand.y, -1.f, EPS);
  EXPECT_NEAR(hand.scaleX, 1.5f, EPS);
  EXPECT_NEAR(hand.scaleY, 0.75f, EPS);
  const Color eyes = p.skeleton.FindSlot("eyes")->color;
  EXPECT_NEAR(eyes.r, 0.5f, EPS);
  // The keyed colour replaces the slot's setup colour. Multiplied with the setup alpha of 128/255
  // it would come out near 0.25.
  EXPECT_NEAR(eyes.a, 0.5f, EPS);
  // Bones the animation does not key keep their setup pose.
  EXPECT_NEAR(p.skeleton.FindBone("arm")->pose.rotation, 30.f, EPS);
}

TEST(SkeletonPoseTest, ChildBonesFollowTheirParentsAndTheNode) {
  Log::SetEchoToStderr(false);
  Scene scene;
  Node& node = scene.Root().AddChild("figure");
  node.SetLocalPosition({100.f, 0.f});
  node.SetLocalScale({2.f, 2.f});
  auto& figure = node.AddComponent<SkeletonAnimation>();
  figure.SetSkeletonData(test::ArmRig());

  // The hand sits 5 along the arm, which is rotated 30 degrees at (10, 0).
  Vec2 hand = figure.GetSkeleton().FindBone("hand")->world.Position();
  EXPECT_NEAR(hand.x, 10.f + 5.f * std::cos(30.f * 3.14159265f / 180.f), EPS);
  EXPECT_NEAR(hand.y, 2.5f, EPS);
  Vec2 world = figure.BoneWorldTransform("hand").Position();
  // The node doubles the figure and then moves it by 100, so the hand's 2.5 in height becomes 5
  // and its x is doubled before the shift.
  EXPECT_NEAR(world.x, 100.f + 2.f * hand.x, EPS);
  EXPECT_NEAR(world.y, 5.f, EPS);

  figure.GetSkeleton().scaleX = -1.f;  // facing left
  // scaleX is a plain field, so a frame of zero length is run before the bones are read again. The
  // mirror goes through the root: x changes sign and y stays.
  scene.Update(0.f);
  hand = figure.GetSkeleton().FindBone("hand")->world.Position();
  EXPECT_NEAR(hand.x, -14.3301f, EPS);
  EXPECT_NEAR(hand.y, 2.5f, EPS);
}

// A figure is posed only when read: one read now and then must show what one posed every frame
// shows, through animation changes, crossfades and turns, with the same notifications.
TEST(SkeletonPoseTest, AFigureReadNowAndThenShowsWhatOneReadEveryFrameShows) {
  Log::SetEchoToStderr(false);
  Scene scene;
  SkeletonAnimation* figures[2];
  test::NotificationLog logs[2];
  for (int i = 0; i < 2; ++i) {
    figures[i] = &scene.Root().AddChild("figure").AddComponent<SkeletonAnimation>();
    figures[i]->SetSkeletonData(test::ArmRig());
    // A fade of 0.2 seconds lasts 12 frames at the 60 per second used below.
    figures[i]->State().SetDefaultMix(0.2f);
    logs[i].Listen(figures[i]->State());
    figures[i]->State().SetAnimation(0, "Wave", true);
  }
  for (int frame = 1; frame <= 90; ++frame) {
    for (SkeletonAnimation* figure : figures) {
      if (frame == 10) figure->State().SetAnimation(0, "Move", false);
      if (frame == 30) figure->SetFacing(-1.f);
      if (frame == 50) figure->State().SetAnimation(0, "Blink", true);
      // Lift plays on a second track while Blink goes on in track 0, so layered tracks are
      // compared too.
      if (frame == 70) figure->State().SetAnimation(1, "Lift", false);
    }
    scene.Update(1.f / 60.f);
    figures[0]->Refresh();  // posed every frame, as a drawn figure is
    // Compares at frames 15, 35, 55, 75 and 90. The first four come 5 frames after a change, so
    // those at 15 and 55 fall inside a 12-frame fade; the last comes after things have settled.
    if (frame % 20 != 15 && frame != 90) continue;
    const Skeleton& every = figures[0]->GetSkeleton();
    // This read is what brings the second figure up to date, after as many as 20 frames without
    // one.
    const Skeleton& late = figures[1]->GetSkeleton();
    for (size_t b = 0; b < every.Bones().size(); ++b) {
      EXPECT_NEAR(late.Bones()[b].world.Position().x, every.Bones()[b].world.Position().x, EPS) << frame;
      EXPECT_NEAR(late.Bones()[b].world.Position().y, every.Bones()[b].world.Position().y, EPS) << frame;
      EXPECT_NEAR(late.Bones()[b].pose.rotation, every.Bones()[b].pose.rotation, EPS) << frame;
    }
    for (size_t s = 0; s < every.Slots().size(); ++s) {
      EXPECT_EQ(late.Slots()[s].attachment, every.Slots()[s].attachment) << frame;
      EXPECT_NEAR(late.Slots()[s].color.a, every.Slots()[s].color.a, EPS) << frame;
    }
  }
  EXPECT_EQ(logs[1].lines, logs[0].lines);
  // Two empty logs would also be equal, so this makes sure the comparison above had something to
  // compare.
  EXPECT_FALSE(logs[0].lines.empty());
}

TEST(SkeletonPoseTest, DrawListPlacesPicturesByTheirPivotBackToFront) {
  // A new skeleton can be drawn at once in its setup pose, with no animation and no explicit world
  // update.
  Skeleton skeleton(test::ArmRig());
  std::vector<SkeletonDrawItem> items;
  skeleton.BuildDrawList(items);
  ASSERT_EQ(items.size(), 2u);  // the hat slot shows nothing
  EXPECT_EQ(items[0].picture, "art/torso.svg");
  EXPECT_EQ(items[1].picture, "art/open.svg");
  // The rig gives the eyes the colour "ffffff80"; the last pair is alpha, and hexadecimal 80 is
  // 128.
  EXPECT_NEAR(items[1].color.a, 128.f / 255.f, EPS);

  // The torso's pivot is its bottom-left corner, on the root.
  auto expectCorners = [](const SkeletonDrawItem& item, std::array<Vec2, 4> want) {
    auto got = item.Corners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, EPS) << item.picture << " corner " << i;
      EXPECT_NEAR(got[i].y, want[i].y, EPS) << item.picture << " corner " << i;
    }
  };
  // pivotY counts down from the top of the picture: 2 on a height of 2 is the bottom edge. The
  // corners start at the bottom left and run along the bottom first.
  expectCorners(items[0], {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}});
  // Centred on the arm, turned with it: the corners keep their distance and the arm's angle.
  auto eyes = items[1].Corners();
  // Opposite corners average to the centre, which is the default pivot and so lies on the arm at
  // (10, 0).
  EXPECT_NEAR((eyes[0].x + eyes[2].x) / 2, 10.f, EPS);
  EXPECT_NEAR((eyes[0].y + eyes[2].y) / 2, 0.f, EPS);
  EXPECT_NEAR(std::atan2(eyes[1].y - eyes[0].y, eyes[1].x - eyes[0].x) * 180.f / 3.14159265f, 30.f, EPS);

  skeleton.scaleX = -1.f;
  skeleton.UpdateWorldTransform();
  items.clear();
  skeleton.BuildDrawList(items);
  // Mirroring keeps the order of the corners, so corner 1 is now to the left, at -4, and the
  // outline runs the other way round.
  expectCorners(items[0], {{{0, 0}, {-4, 0}, {-4, 2}, {0, 2}}});
}

TEST(SkeletonPoseTest, SkeletonScaleSizesPositionsButNotAngles) {
  auto data = SkeletonLoader::Parse(R"({"scale": 0.01,
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 50, "y": 20, "length": 30}],
    "slots": [{"name": "s", "bone": "arm", "attachment": "a"}],
    "skins": {"default": {"s": {"a": {"picture": "p.svg", "x": 10, "width": 40, "height": 20, "pivotX": 20}}}},
    "animations": {"Go": {"bones": {"arm": {"translate": [{"time": 0, "x": 100}],
                                            "rotate": [{"time": 0, "angle": 45}]}}}}})",
                                    "scaled");
  const SkeletonBoneData& arm = data->bones[1];
  EXPECT_NEAR(arm.setup.x, 0.5f, EPS);
  EXPECT_NEAR(arm.setup.y, 0.2f, EPS);
  EXPECT_NEAR(arm.length, 0.3f, EPS);
  // Attachments are looked up by slot index and name; slot 0 is "s".
  const SkeletonAttachment& a = *data->skins[0].Find(0, "a");
  EXPECT_NEAR(a.offset.x, 0.1f, EPS);
  EXPECT_NEAR(a.size.x, 0.4f, EPS);
  EXPECT_NEAR(a.pivot.x, 0.2f, EPS);
  // Half the height of 20 is 10, and the scale of 0.01 makes it 0.1.
  EXPECT_NEAR(a.pivot.y, 0.1f, EPS);  // centre by default

  Posed p{Skeleton(data), AnimationState(data)};
  p.state.SetAnimation(0, "Go", false);
  // No Update is needed, as the only keys are at time 0.
  p.state.Apply(p.skeleton);
  // The setup x of 50 and the keyed 100 are both scaled: 0.5 + 1 = 1.5. The angle below stays 45.
  EXPECT_NEAR(p.skeleton.Bones()[1].pose.x, 1.5f, EPS);
  EXPECT_NEAR(p.skeleton.Bones()[1].pose.rotation, 45.f, EPS);
}

}  // namespace
}  // namespace pawlish
