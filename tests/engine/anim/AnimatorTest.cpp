/*
 * Puts an Animator on a node of a small scene, runs it through a popup-like state graph and
 * compares its state, time, frame and notifications with fixed expectations. The fixture installs
 * the graph and writes both events into one log, so their relative order can be checked; Run
 * advances time through scene.Update. Steps are binary fractions of a second, which lets the tests
 * compare floats exactly.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace pawlish {
namespace {

// Builds a fresh graph on each call, so a test may alter its copy. Rotate leads to Spin from Idle
// as well as from Appear, and Spin has no transition to another state, so tests leave it with Play
// or by enabling the animator again.
std::shared_ptr<AnimatorController> PopupController() {
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Appear";
  c->states = {
      {"Appear", 0.5f, false, 0, 0.f, {{0.f, 0, "Begin"}, {1.f, 0, "Shown"}}},
      {"Idle", 1.f, true, 4, 0.f, {{-1.f, 2, "Half"}}},  // frame 2 of 4: half way
      {"Open", 1.f, false, 10, 10.f, {}},
      {"Spin", 0.5f, true, 0, 0.f, {}},
  };
  c->parameters = {{"Rotate", AnimatorParameterType::Trigger, false},
                   {"Open", AnimatorParameterType::Bool, false}};
  // The last field makes a transition wait for the end of the state; Open to Idle needs both that
  // and its condition.
  c->transitions = {
      {"", "Spin", {{"Rotate", true}}, false},
      {"Appear", "Idle", {}, true},
      {"Idle", "Open", {{"Open", true}}, false},
      {"Open", "Idle", {{"Open", false}}, true},
  };
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    animator.SetController(PopupController());
    // Attached after SetController, so anything raised by that call goes unrecorded. Begin still
    // reaches the log because the marker at 0 is raised by the first update.
    animator.onEvent += [this](std::string e) { log.push_back("event " + e); };
    animator.onStateEnded += [this](std::string s) { log.push_back("ended " + s); };
  }
  // Takes whole steps, so a length that is no multiple of dt overshoots: 0.3 s would advance 0.5
  // s.
  void Run(float seconds, float dt = 0.25f) {
    for (float t = 0.f; t < seconds; t += dt) scene.Update(dt);
  }

  Scene scene;
  Node& node = scene.Root().AddChild("popup");
  Animator& animator = node.AddComponent<Animator>();
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(AnimatorTest, DefaultStateEndsIntoALoopWithMarkedFrames) {
  EXPECT_EQ(animator.CurrentState(), "Appear");
  Run(0.25f);
  EXPECT_EQ(animator.NormalizedTime(), 0.5f);
  EXPECT_EQ(log, Lines({"event Begin"}));
  Run(0.25f);
  EXPECT_EQ(log, Lines({"event Begin", "event Shown", "ended Appear"}));
  EXPECT_EQ(animator.CurrentState(), "Idle");  // on exit time

  log.clear();
  Run(0.75f);
  EXPECT_EQ(animator.CurrentFrame(), 3);
  EXPECT_EQ(log, Lines({"event Half"}));
  log.clear();
  // Idle stood at 0.75 s and goes on to 3.25 s: loop ends at 1, 2 and 3, Half at 1.5 and 2.5, and
  // 0.25 s left over, which is frame 1 of 4.
  scene.Update(2.5f);  // one long frame crossing three loop ends
  EXPECT_EQ(log, Lines({"ended Idle", "event Half", "ended Idle", "event Half", "ended Idle"}));
  EXPECT_EQ(animator.CurrentFrame(), 1);
  EXPECT_EQ(animator.NormalizedTime(), 0.25f);

  animator.Play("Idle");  // already playing: goes on undisturbed
  EXPECT_EQ(animator.NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, TriggersAndBoolsDriveTransitions) {
  animator.Play("Idle");
  animator.SetBool("Open", true);
  EXPECT_TRUE(animator.GetBool("Open"));
  // The switch comes before time advances, so the whole 0.25 s already counts for Open: 2.5
  // frames, shown as frame 2.
  scene.Update(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Open");
  EXPECT_EQ(animator.CurrentFrame(), 2);  // 10 frames a second

  // Back to Idle only when Open has played to its end.
  animator.SetBool("Open", false);
  Run(0.5f);
  EXPECT_EQ(animator.CurrentState(), "Open");
  Run(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Idle");

  // A trigger is used up by the transition it fires; a reset trigger fires nothing.
  animator.SetTrigger("Rotate");
  scene.Update(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Spin");
  animator.Play("Idle");
  scene.Update(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetTrigger("Rotate");
  animator.ResetTrigger("Rotate");
  scene.Update(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
  // Moves off the start first, so a restart by one of the refused calls would show as time 0.
  Run(0.25f);
  animator.Play("Disappear");
  EXPECT_TRUE(Log::Contains("no state \"Disappear\""));
  animator.SetTrigger("Open");  // a bool, not a trigger
  animator.SetBool("Missing", true);
  EXPECT_FALSE(animator.GetBool("Missing"));
  EXPECT_TRUE(Log::Contains("SetTrigger \"Open\""));
  EXPECT_TRUE(Log::Contains("SetBool \"Missing\""));
  EXPECT_EQ(animator.CurrentState(), "Appear");
  EXPECT_EQ(animator.NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeAndDisabledFreezesEverything) {
  animator.SetSpeed(0.f);
  Run(1.f);
  EXPECT_EQ(animator.CurrentState(), "Appear");
  EXPECT_EQ(animator.NormalizedTime(), 0.f);
  EXPECT_TRUE(log.empty());
  animator.SetTrigger("Rotate");  // logic still switches states; the new one stands still
  scene.Update(0.25f);
  EXPECT_EQ(animator.CurrentState(), "Spin");
  EXPECT_EQ(animator.NormalizedTime(), 0.f);

  animator.SetSpeed(2.f);
  scene.Update(0.125f);
  EXPECT_EQ(animator.NormalizedTime(), 0.5f);

  animator.SetEnabled(false);
  animator.SetTrigger("Rotate");
  Run(1.f);
  EXPECT_EQ(animator.CurrentState(), "Spin");
  EXPECT_EQ(animator.NormalizedTime(), 0.5f);

  // Switched on again it starts over, like a popup appearing anew.
  animator.SetBool("Open", true);
  // Enabling resets the parameters along with the state, so the bool set just before it is lost.
  animator.SetEnabled(true);
  EXPECT_EQ(animator.CurrentState(), "Appear");
  EXPECT_FALSE(animator.GetBool("Open"));
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_EQ(animator.CurrentState(), "Appear");
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateWinsOverTheExitTransition) {
  animator.onStateEnded += [this](std::string s) {
    if (s == "Appear") animator.Play("Spin");
  };
  // Appear ends exactly on the second step with no time left over, so Spin still stands at 0.
  Run(0.5f);
  EXPECT_EQ(animator.CurrentState(), "Spin");
  EXPECT_EQ(animator.NormalizedTime(), 0.f);
}

TEST_F(AnimatorTest, BrokenControllerPartsAreSkippedWithAWarning) {
  auto c = PopupController();
  c->defaultState = "Nowhere";
  c->transitions.push_back({"Idle", "Missing", {}, true});
  c->transitions.push_back({"Idle", "Open", {{"NoSuchParam", true}}, false});
  c->transitions.push_back({"Idle", "Open", {}, false});  // would fire every frame
  animator.SetController(c);
  EXPECT_EQ(animator.CurrentState(), "Appear");  // the first state
  EXPECT_TRUE(Log::Contains("default state \"Nowhere\""));
  // One warning for the default state and one for each of the three added transitions; the intact
  // controller from SetUp logs none.
  EXPECT_EQ(Log::Texts().size(), 4u);
  animator.Play("Idle");
  Run(2.f);
  EXPECT_EQ(animator.CurrentState(), "Idle");

  animator.SetController(std::make_shared<AnimatorController>());
  EXPECT_EQ(animator.CurrentState(), "");
  animator.Play("Idle");
  Run(0.5f);
  EXPECT_EQ(animator.CurrentState(), "");
}

}  // namespace
}  // namespace pawlish
