/*
 * Drives deferred destruction through a scene: Destroy only marks a node or component, and
 * FlushDestroyed later raises the closing calls and empties the handles. The fixture tests hang
 * Recorder components on small trees, act, flush, then compare the shared log, the Ref handles and
 * the child or component counts. Take empties the log between steps, so a check sees only what was
 * recorded since the last one. The final test works without the fixture because it must outlive
 * its own scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "Recorder.h"

namespace pawlish {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DestroyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // The log is shared static state, so a message left by an earlier test could satisfy the
    // Contains check on the scene root.
    Log::Clear();
  }
  // Only the contents move out; the recorders hold a reference to this same vector and go on
  // writing to it.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;  // before the scene: its unload still records
  Scene scene;
};

TEST_F(DestroyTest, RefsStayValidThroughTheFrameAndReadEmptyAfterTheFlush) {
  Node& visitor = scene.Root().AddChild("Visitor");
  auto& walker = visitor.AddComponent<Recorder>(log, "walker");
  Ref<Node> node(visitor);
  Ref<Recorder> component(walker);
  Ref<Component> base = component;
  EXPECT_EQ(base, component);
  // Gets Start out of the way, so the later Update would record something only if doomed
  // components were still called.
  scene.Update(0.1f);
  Take();

  visitor.Destroy();
  EXPECT_TRUE(visitor.Destroyed());
  EXPECT_TRUE(walker.Destroyed());
  EXPECT_EQ(node.Get(), &visitor);
  EXPECT_EQ(component->GetNode().Name(), "Visitor");
  EXPECT_EQ(scene.Root().Find("Visitor"), &visitor);
  scene.Update(0.1f);  // doomed objects are no longer updated
  EXPECT_THAT(Take(), IsEmpty());

  scene.FlushDestroyed();
  EXPECT_THAT(Take(), ElementsAre("walker.OnDisable", "walker.OnDestroy"));
  EXPECT_FALSE(node);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_EQ(scene.Root().ChildCount(), 0u);

  // New objects reuse the freed slots under a new generation; the old handles stay empty.
  Ref<Node> fresh(scene.Root().AddChild("Next"));
  // Adds a component as well, so the old component handle is also tested against new objects, not
  // just the node handle.
  scene.Root().Child(0).AddComponent<Recorder>(log, "next");
  EXPECT_FALSE(node);
  EXPECT_FALSE(component);
  EXPECT_NE(fresh, node);
  EXPECT_EQ(fresh->Name(), "Next");
  EXPECT_FALSE(Ref<Node>());
}

TEST_F(DestroyTest, DestroyCascadesThroughTheSubtreeAndWhatOnDestroyMarks) {
  Node& p = scene.Root().AddChild("P");
  Node& c = p.AddChild("C");
  Node& g = c.AddChild("G");
  Node& q = scene.Root().AddChild("Q");
  Node& r = scene.Root().AddChild("R");
  auto& rp = p.AddComponent<Recorder>(log, "p");
  c.AddComponent<Recorder>(log, "c");
  g.AddComponent<Recorder>(log, "g");
  auto& rq = q.AddComponent<Recorder>(log, "q");
  r.AddComponent<Recorder>(log, "r");
  std::vector<Ref<Node>> refs = {p, c, g, q, r};
  Take();

  // Each hook marks another node in the middle of the flush: P's OnDestroy marks Q, and Q's marks
  // R. One flush has to go on until no marks are left.
  rp.onDestroy = [&] { q.Destroy(); };
  rq.onDestroy = [&] { r.Destroy(); };
  p.Destroy();
  p.Destroy();
  c.Destroy();  // also marked on its own after its parent: still destroyed once
  scene.FlushDestroyed();

  // Children go before their parent (G, C, P), then Q and R in the order they were marked.
  EXPECT_THAT(Take(), ElementsAre("g.OnDisable", "g.OnDestroy", "c.OnDisable", "c.OnDestroy", "p.OnDisable",
                                  "p.OnDestroy", "q.OnDisable", "q.OnDestroy", "r.OnDisable", "r.OnDestroy"));
  for (auto& ref : refs) EXPECT_FALSE(ref);
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
  EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST_F(DestroyTest, ComponentsAndRescuedChildrenAreDestroyedAlone) {
  Node& node = scene.Root().AddChild("N");
  auto& keep = node.AddComponent<Recorder>(log, "keep");
  auto& drop = node.AddComponent<Recorder>(log, "drop");
  Ref<Recorder> dropRef(drop);
  drop.Destroy();
  scene.FlushDestroyed();
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(node.GetComponent<Recorder>(), &keep);
  EXPECT_EQ(node.ComponentCount(), 1u);

  // Destroyed is final: a child moved out of a doomed parent still goes, on its own.
  Node& parent = scene.Root().AddChild("Parent");
  Node& child = parent.AddChild("Child");
  Ref<Node> childRef(child);
  parent.Destroy();
  // The move falls between mark and flush, so the flush must find the child under N and not
  // through its old parent.
  child.SetParent(&node);
  EXPECT_TRUE(child.Destroyed());
  scene.FlushDestroyed();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(node.ChildCount(), 0u);
  // Only N remains, since Parent went in the same flush.
  EXPECT_EQ(scene.Root().ChildCount(), 1u);

  scene.Root().Destroy();
  scene.FlushDestroyed();
  EXPECT_TRUE(Log::Contains("the scene root cannot be destroyed"));
  EXPECT_EQ(scene.Root().ChildCount(), 1u);
}

// The log and the handle stand outside the inner block, so both can still be read once the scene
// has ended.
TEST(SceneUnloadTest, EndingTheSceneRaisesTheDestructionCalls) {
  std::vector<std::string> log;
  Ref<Node> kept;
  {
    Scene scene;
    Node& node = scene.Root().AddChild("N");
    kept = node;
    node.AddChild("Child").AddComponent<Recorder>(log, "child");
    node.AddComponent<Recorder>(log, "n");
  }
  // The child's component was added first, so it wakes first; at the end it goes first because
  // children precede their parent.
  EXPECT_THAT(log, ElementsAre("child.Awake", "child.OnEnable", "n.Awake", "n.OnEnable", "child.OnDisable",
                               "child.OnDestroy", "n.OnDisable", "n.OnDestroy"));
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace pawlish
