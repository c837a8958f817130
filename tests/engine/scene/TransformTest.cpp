/*
 * Checks node transforms against values worked out by hand on a three-level chain, then the edits
 * that change the tree. World positions are read, an ancestor is changed, and they are read again,
 * so a stale cached value would show. Reparenting, sibling order and path lookup use the same
 * chain, while the last test exercises Transform2D without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace pawlish {
namespace {

constexpr float EPS = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, EPS);
  EXPECT_NEAR(actual.y, expected.y, EPS);
}

// P at (100, 0), turned 90°, scale 2;  C at (10, 0) in P;  G at (0, 5) in C.
class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    p.SetLocalPosition({100, 0});
    p.SetLocalRotation(90);
    p.SetLocalScale({2, 2});
    c.SetLocalPosition({10, 0});
    g.SetLocalPosition({0, 5});
  }

  Scene scene;
  // Declaration order matters: each reference is initialized from the member above it.
  Node& p = scene.Root().AddChild("P");
  Node& c = p.AddChild("C");
  Node& g = c.AddChild("G");
};

TEST_F(TransformTest, WorldPositionComposesParentsAndFollowsTheirChanges) {
  // C's (10, 0) is scaled to (20, 0), turned to (0, 20) and shifted to (100, 20). G is (10, 5) in
  // P, so (20, 10), then (-10, 20), then (90, 20).
  ExpectNear(c.Position(), {100, 20});
  ExpectNear(g.Position(), {90, 20});
  EXPECT_NEAR(g.Rotation(), 90, EPS);

  // Cached world transforms must notice an ancestor moving after they were read.
  p.SetLocalPosition({0, 0});
  ExpectNear(g.Position(), {-10, 20});
  c.SetLocalRotation(-90);
  // C's turn takes G's (0, 5) to (5, 0), so (15, 0) in P; doubled and turned by 90° it is (0, 30).
  ExpectNear(g.Position(), {0, 30});
  EXPECT_NEAR(g.Rotation(), 0, EPS);

  g.SetPosition({3, 4});
  ExpectNear(g.Position(), {3, 4});
  ExpectNear(c.InverseTransformPoint(g.Position()), g.LocalPosition());
}

TEST_F(TransformTest, ReparentingKeepsLocalOrWorldValues) {
  // A null parent means the scene root, and true keeps the world values; without it, as below, the
  // local values stay and the node jumps.
  g.SetParent(nullptr, true);
  EXPECT_EQ(g.Parent(), &scene.Root());
  ExpectNear(g.Position(), {90, 20});
  EXPECT_NEAR(g.LocalRotation(), 90, EPS);
  ExpectNear(g.LocalScale(), {2, 2});

  g.SetParent(&c);
  ExpectNear(g.LocalPosition(), {90, 20});
  ExpectNear(g.Position(), c.TransformPoint({90, 20}));

  // A mirrored node keeps reading as mirrored rather than as a half-turn.
  Node& turned = scene.Root().AddChild("Turned");
  turned.SetLocalRotation(30);
  Node& flipped = turned.AddChild("Flipped");
  flipped.SetLocalScale({-1, 1});
  flipped.SetParent(nullptr, true);
  // Scale (1, -1) with a turn of 210° would give the same map, so the flip has to be read back on
  // x.
  ExpectNear(flipped.LocalScale(), {-1, 1});
  EXPECT_NEAR(flipped.LocalRotation(), 30, EPS);
}

TEST_F(TransformTest, HierarchyEditsRefuseCyclesAndClampIndices) {
  p.SetParent(&g);
  EXPECT_TRUE(Log::Contains("cannot move \"P\" under \"G\""));
  EXPECT_EQ(p.Parent(), &scene.Root());
  EXPECT_EQ(p.Find("C/G"), &g);
  EXPECT_EQ(p.Find("C/Missing"), nullptr);
  EXPECT_EQ(p.Find(""), &p);

  c.AddChild("A");
  Node& b = c.AddChild("B");
  struct Case {
    Node* node;
    int index;
    const char* order;
  };
  // The cases build on each other, starting from GAB. Indices are clamped to the ends, and count
  // places after the node is taken out: G to 1 in GAB gives AGB.
  const Case cases[] = {{&b, 0, "BGA"}, {&b, 99, "GAB"}, {&g, -3, "GAB"}, {&g, 1, "AGB"}, {&b, 1, "ABG"}};
  for (const Case& k : cases) {
    k.node->SetSiblingIndex(k.index);
    std::string order;
    for (size_t i = 0; i < c.ChildCount(); ++i) order += c.Child(i).Name();
    EXPECT_EQ(order, k.order) << k.node->Name() << " to " << k.index;
    EXPECT_EQ(k.node->SiblingIndex(), static_cast<int>(order.find(k.node->Name())));
  }
}

TEST(Transform2DTest, InverseUndoesTheMapAndDegenerateMapsStayFinite) {
  Transform2D m = Transform2D::FromTRS({3, -2}, 37, {2, -0.5f});
  Vec2 point{7, 11};
  ExpectNear(m.Inverse().TransformPoint(m.TransformPoint(point)), point);
  Transform2D flat = Transform2D::FromTRS({1, 1}, 0, {0, 1});
  // A scale of zero on x has no inverse; the result must then leave points as they are instead of
  // dividing by zero.
  ExpectNear(flat.Inverse().TransformPoint(point), point);
}

}  // namespace
}  // namespace pawlish
