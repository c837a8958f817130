#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "Recorder.h"

namespace pawlish {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  // Returns what the step recorded.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;  // before the scene: its unload still records
  Scene scene;
};

TEST_F(LifecycleTest, CallsRunInEngineOrderAcrossFrames) {
  Node& node = scene.Root().AddChild("N");
  node.AddComponent<Recorder>(log, "a");
  node.AddComponent<Recorder>(log, "b");
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));

  node.Destroy();
  EXPECT_THAT(Take(), IsEmpty());
  scene.FlushDestroyed();
  EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameInItsOrder) {
  Node& node = scene.Root().AddChild("N");
  auto& a = node.AddComponent<Recorder>(log, "a", 0);
  node.AddComponent<Recorder>(log, "b", 0);
  scene.Update(0.1f);
  Take();

  // "late" sorts after b, "early" before a: neither may run in the frame that made them.
  a.onUpdate = [&] {
    node.AddComponent<Recorder>(log, "late", 5);
    node.AddComponent<Recorder>(log, "early", -5);
    a.onUpdate = nullptr;
  };
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("a.Update", "late.Awake", "late.OnEnable", "early.Awake", "early.OnEnable", "b.Update",
                                  "a.LateUpdate", "b.LateUpdate"));
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("early.Start", "late.Start", "early.Update", "a.Update", "b.Update", "late.Update",
                                  "early.LateUpdate", "a.LateUpdate", "b.LateUpdate", "late.LateUpdate"));
}

// The scene stops calling the Update or LateUpdate a component does not have; the ones it has
// keep coming, in order, frame after frame.
TEST_F(LifecycleTest, ComponentsWithOnlyOneOfTheUpdatesKeepItInOrder) {
  struct UpdateOnly : Component {
    explicit UpdateOnly(std::vector<std::string>& log) : log(log) {}
    void Update(float) override { log.push_back("u.Update"); }
    std::vector<std::string>& log;
  };
  struct LateOnly : Component {
    explicit LateOnly(std::vector<std::string>& log) : log(log) {}
    void LateUpdate(float) override { log.push_back("l.LateUpdate"); }
    std::vector<std::string>& log;
  };
  Node& node = scene.Root().AddChild("N");
  node.AddComponent<LateOnly>(log);
  node.AddComponent<Component>();
  node.AddComponent<UpdateOnly>(log);
  node.AddComponent<Recorder>(log, "r");
  Take();
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("r.Start", "u.Update", "r.Update", "l.LateUpdate", "r.LateUpdate"));
  for (int frame = 0; frame < 2; ++frame) {
    scene.Update(0.1f);
    EXPECT_THAT(Take(), ElementsAre("u.Update", "r.Update", "l.LateUpdate", "r.LateUpdate"));
  }
}

TEST_F(LifecycleTest, InactiveOrDisabledComponentsWaitForStartAndSkipUpdates) {
  Node& node = scene.Root().AddChild("N");
  node.SetActive(false);
  auto& r = node.AddComponent<Recorder>(log, "r");
  EXPECT_THAT(Take(), ElementsAre("r.Awake"));
  EXPECT_FALSE(r.IsActiveAndEnabled());
  scene.Update(0.1f);
  EXPECT_THAT(Take(), IsEmpty());

  node.SetActive(true);
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));

  r.SetEnabled(false);
  r.SetEnabled(false);
  scene.Update(0.1f);
  r.SetEnabled(true);
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"));

  // Never enabled: destroyed without OnDisable.
  Node& idle = scene.Root().AddChild("Idle");
  idle.SetActive(false);
  idle.AddComponent<Recorder>(log, "idle");
  idle.Destroy();
  scene.FlushDestroyed();
  EXPECT_THAT(Take(), ElementsAre("idle.Awake", "idle.OnDestroy"));
}

// Components that wait inactive for frames are kept out of the frame's lists; woken by a Start,
// one sorting after it still starts in that pass, one sorting before it next frame.
TEST_F(LifecycleTest, LongInactiveComponentsWokenByAStartKeepTheirPlace) {
  Node& early = scene.Root().AddChild("Early");
  Node& late = scene.Root().AddChild("Late");
  early.SetActive(false);
  late.SetActive(false);
  early.AddComponent<Recorder>(log, "early", -1);
  late.AddComponent<Recorder>(log, "late", 1);
  for (int frame = 0; frame < 3; ++frame) scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("early.Awake", "late.Awake"));

  struct Waker : Component {
    Waker(std::vector<std::string>& log, Node& a, Node& b) : log(log), a(a), b(b) {}
    void Start() override {
      log.push_back("waker.Start");
      b.SetActive(true);
      a.SetActive(true);
    }
    std::vector<std::string>& log;
    Node &a, &b;
  };
  scene.Root().AddChild("Waker").AddComponent<Waker>(log, early, late);
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("waker.Start", "late.OnEnable", "early.OnEnable", "late.Start", "late.Update",
                                  "late.LateUpdate"));
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("early.Start", "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"));

  late.SetActive(false);
  scene.Update(0.1f);
  late.SetActive(true);
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("late.OnDisable", "early.Update", "early.LateUpdate", "late.OnEnable", "early.Update",
                                  "late.Update", "early.LateUpdate", "late.LateUpdate"));
}

// Started components switched off leave the frame's lists; switched on again, even from inside
// the update walk, they are called as if they had stayed: in this pass when they sort after the
// one running, and never twice.
TEST_F(LifecycleTest, StartedComponentsSwitchedOffAndOnKeepTheirPlace) {
  Node& early = scene.Root().AddChild("Early");
  Node& mid = scene.Root().AddChild("Mid");
  Node& late = scene.Root().AddChild("Late");
  early.AddComponent<Recorder>(log, "early", -1);
  auto& m = mid.AddComponent<Recorder>(log, "mid", 0);
  late.AddComponent<Recorder>(log, "late", 1);
  scene.Update(0.1f);
  Take();

  early.SetActive(false);
  late.SetActive(false);
  for (int frame = 0; frame < 2; ++frame) scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("early.OnDisable", "late.OnDisable", "mid.Update", "mid.LateUpdate", "mid.Update",
                                  "mid.LateUpdate"));

  m.onUpdate = [&] {
    early.SetActive(true);
    late.SetActive(true);
    m.onUpdate = nullptr;
  };
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("mid.Update", "early.OnEnable", "late.OnEnable", "late.Update", "early.LateUpdate",
                                  "mid.LateUpdate", "late.LateUpdate"));

  // Off and on again before the frame's end: still once in each list.
  m.onUpdate = [&] {
    late.SetActive(false);
    late.SetActive(true);
    early.SetActive(false);
    early.SetActive(true);
    m.onUpdate = nullptr;
  };
  scene.Update(0.1f);
  scene.Update(0.1f);
  EXPECT_THAT(Take(), ElementsAre("early.Update", "mid.Update", "late.OnDisable", "late.OnEnable", "early.OnDisable",
                                  "early.OnEnable", "late.Update", "early.LateUpdate", "mid.LateUpdate",
                                  "late.LateUpdate", "early.Update", "mid.Update", "late.Update", "early.LateUpdate",
                                  "mid.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, UpdateOrderIsByOrderThenCreationIncludingLaterAdditions) {
  struct Case {
    const char* name;
    int order;
  };
  const Case first[] = {{"z0", 0}, {"m5", -5}, {"z1", 0}, {"p10", 10}, {"m5b", -5}};
  Node& node = scene.Root().AddChild("N");
  for (const Case& c : first) node.AddComponent<Recorder>(log, c.name, c.order);
  scene.Update(0.1f);
  Take();

  // Merged into the existing list: after the older ties, before higher orders.
  node.AddComponent<Recorder>(log, "z2", 0);
  scene.Root().AddChild("Other").AddComponent<Recorder>(log, "m5c", -5);
  Take();
  scene.Update(0.1f);
  std::vector<std::string> updates;
  for (auto& line : Take())
    if (line.ends_with(".Update")) updates.push_back(line.substr(0, line.find('.')));
  EXPECT_THAT(updates, ElementsAre("m5", "m5b", "m5c", "z0", "z1", "z2", "p10"));
}

// Tree: P{p} → C{c} → G(inactive){g};  P → D{d (disabled)};  P → E{e}
TEST_F(LifecycleTest, SetActiveTogglesTheSubtreeInTreeOrder) {
  Node& p = scene.Root().AddChild("P");
  Node& c = p.AddChild("C");
  Node& g = c.AddChild("G");
  Node& d = p.AddChild("D");
  Node& e = p.AddChild("E");
  p.AddComponent<Recorder>(log, "p");
  auto& rc = c.AddComponent<Recorder>(log, "c");
  g.SetActive(false);
  g.AddComponent<Recorder>(log, "g");
  d.AddComponent<Recorder>(log, "d").SetEnabled(false);
  e.AddComponent<Recorder>(log, "e");
  Take();

  // A handler deactivating a node the propagation has not reached yet must not double-disable.
  rc.onDisable = [&] { e.SetActive(false); };
  p.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable", "e.OnDisable"));
  for (Node* n : {&p, &c, &g, &d, &e}) EXPECT_FALSE(n->ActiveInHierarchy()) << n->Name();
  EXPECT_TRUE(c.ActiveSelf());
  EXPECT_FALSE(e.ActiveSelf());

  rc.onDisable = nullptr;
  e.SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());  // parent still inactive
  p.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable", "e.OnEnable"));
  EXPECT_TRUE(c.ActiveInHierarchy());
  EXPECT_FALSE(g.ActiveInHierarchy());

  // Moving under an inactive parent deactivates too; the node's own components come before its
  // children's.
  e.SetParent(&g);
  EXPECT_THAT(Take(), ElementsAre("e.OnDisable"));
  g.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("g.OnEnable", "e.OnEnable"));
}

}  // namespace
}  // namespace pawlish
