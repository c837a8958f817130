// Stations keep time on their own clock: the timer view only shows it, so a station built
// without one times its runs the same, pause included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SalonFixture.h"
#include "game/floor/FoodNode.h"
#include "game/floor/Item.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/ShopNode.h"

namespace pawlish {
namespace {

// Each builder returns two stations of one kind set to a one-second run. A single test body then
// drives all three kinds through the begin and done callbacks.
class StationProcessTest : public SalonFixture {
 protected:
  // Two stations of one kind, one with a timer view and one without, and how to run them.
  struct Pair {
    InteractableNode* viewed = nullptr;
    InteractableNode* bare = nullptr;
    std::function<void()> begin;
    // Bath and shelf are done when they stop being busy, the dispenser when its slot is filled. An
    // unused bath or shelf is not busy either, so the answer means something only after begin.
    std::function<bool(InteractableNode&)> done;
  };

  StationProcessTest() {
    Point("dock", {0, -3});
    Config().bathUpgradesConfig.at(0).speed = 1.0f;
    for (auto& rung : Config().foodDispenserUpgradesConfig) rung.speed = 1.0f;
    Open("dock");
  }

  template <class T>
  T& Make(const std::string& name, InteractableTag tag, bool view) {
    // The two stations share a tag, so the suffix and the different x position are what keep them
    // apart.
    return Station<T>(name + (view ? "-viewed" : "-bare"), {view ? 2.0f : 4.0f, 0}, {}, tag, view);
  }

  Pair Baths() {
    Pair p;
    for (bool view : {true, false}) {
      ServiceNode& bath = Make<ServiceNode>("bath", InteractableTag::BATH1, view);
      bath.serviceType = ServiceType::BATH;
      bath.animalSlot = &bath.GetNode().AddChild("AnimalSlot").AddComponent<Slot>();
      // Setup takes the duration from the first bath rung, so the constructor must have written
      // the config before this.
      bath.Setup(false);
      (view ? p.viewed : p.bare) = &bath;
    }
    // The pair is captured by copy, because the local is gone when begin is called. The lambda
    // must therefore be made after the loop has filled both pointers.
    p.begin = [this, p] {
      for (InteractableNode* bath : {p.viewed, p.bare}) {
        // The viewed bath takes its cat before the next one is made, so the hands hold one pet at
        // a time.
        hands->InsertCarriable(MakePet(AnimalType::CAT1));
        bath->Interact(*assistant);
      }
    };
    p.done = [](InteractableNode& bath) { return !bath.busy; };
    return p;
  }

  Pair Shelves() {
    Pair p;
    for (bool view : {true, false}) {
      ShopNode& shelf = Make<ShopNode>("shelf", InteractableTag::ITEM_1, view);
      shelf.itemPrefab = [](Node& parent) -> Node& {
        Node& node = parent.AddChild("toy");
        node.AddComponent<Item>();
        return node;
      };
      shelf.currentDuration = 1.0f;  // 0 in play; a length shows the hand-over waits for the clock
      (view ? p.viewed : p.bare) = &shelf;
    }
    p.begin = [this, p] {
      // Two shelves and two empty hands: each toy has a hand to go to.
      for (InteractableNode* shelf : {p.viewed, p.bare}) shelf->Interact(*assistant);
    };
    p.done = [](InteractableNode& shelf) { return !shelf.busy; };
    return p;
  }

  Pair Dispensers() {
    Pair p;
    for (bool view : {true, false}) {
      FoodNode& food = Make<FoodNode>("food", InteractableTag::FOOD, view);
      food.mainItemSlot = &food.GetNode().AddChild("Main").AddComponent<Slot>();
      food.activeView = &food.GetNode().AddChild("Look");
      food.packetPrefab = [](Node& parent) -> Node& {
        Node& node = parent.AddChild("packet");
        node.AddComponent<Item>();
        return node;
      };
      food.Setup(false);
      (view ? p.viewed : p.bare) = &food;
    }
    p.begin = [this, p] {
      for (InteractableNode* food : {p.viewed, p.bare}) food->OnLevelStart();
      Frames(1);  // filling starts from the dispenser's frame step
    };
    p.done = [](InteractableNode& food) { return !static_cast<FoodNode&>(food).mainItemSlot->Empty(); };
    return p;
  }
};

TEST_F(StationProcessTest, AStationWithoutATimerViewTimesItsRunLikeOneWithAViewAndStandsStillInAPause) {
  struct Case {
    const char* kind;
    std::function<Pair()> make;
  };
  // Each kind is built only when its turn comes, after the previous one has been cleared.
  for (const Case& c : {Case{"bath", [this] { return Baths(); }}, Case{"shelf", [this] { return Shelves(); }},
                        Case{"food", [this] { return Dispensers(); }}}) {
    SCOPED_TRACE(c.kind);
    const Pair p = c.make();
    ASSERT_FALSE(p.bare->timer);
    p.begin();
    ASSERT_TRUE(p.viewed->Process().Running());
    ASSERT_TRUE(p.bare->Process().Running()) << "no view, the same clock";
    EXPECT_TRUE(p.viewed->timer->Shown());
    Frames(4);

    GameManager::SetPause(true);
    const float at = p.bare->Process().CurrentTime();
    // Forty frames are 2.5 seconds, longer than the whole run, so a clock that ignored the pause
    // would finish here.
    Frames(40);
    EXPECT_FLOAT_EQ(p.bare->Process().CurrentTime(), at);
    // Compared with the time of the bare station, which also shows that both clocks stand at the
    // same point.
    EXPECT_FLOAT_EQ(p.viewed->Process().CurrentTime(), at);
    EXPECT_FALSE(p.done(*p.bare));
    GameManager::SetPause(false);

    int frames = 4;  // unpaused frames since the start
    while (!p.done(*p.viewed) && frames < 100) {
      Frames(1);
      ++frames;
      // Checked on every frame, so the two must finish on the same one and not just close
      // together.
      EXPECT_EQ(p.done(*p.bare), p.done(*p.viewed)) << "frame " << frames;
    }
    // One frame of slack, since the dispenser's begin already plays a frame that is not counted
    // here.
    EXPECT_NEAR(frames, 16, 1) << "one second of play at 1/16 s frames";
    EXPECT_FALSE(p.viewed->timer->Shown()) << "the view hides when the run ends";
    EXPECT_FALSE(p.bare->Process().Running());
    // Pets left on the baths and toys left in the hands must not carry over to the next kind.
    for (InteractableNode* station : {p.viewed, p.bare}) station->Clear();
    hands->Clear();
  }
}

}  // namespace
}  // namespace pawlish
