// Which visitor comes when, and to which counter.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ReceptionFixture.h"
#include "engine/input/PointerTarget.h"
#include "game/level/CoinHeapView.h"

namespace pawlish {
namespace {

// Plays a level's visitor list against three counters and checks when a visitor spawns, which
// counter it gets and when that counter is free again. Entries wait in timedVisitors,
// visitorsSpawned counts those that have come, and IndexAt tells which entry stands at a counter.
// A counter is freed by Clear or, after a paid visit, by collecting its coins. Entries made by
// Patient have infinite patience, so long waits do not lose them.
class ReceptionQueueTest : public ReceptionFixture {
 protected:
  static VisitorEntity Patient(float appearTime, bool waitForEmptyReception = false) {
    VisitorEntity visitor = Visitor(appearTime);
    visitor.infinitePatience = true;
    visitor.waitUntilReceptionIsEmpty = waitForEmptyReception;
    return visitor;
  }
  // A counter without a visitor gives -1, which is no list index, so a wrong placement fails the
  // comparison instead of reading through null.
  int IndexAt(const ReceptionCounterNode& counter) const { return counter.Visitor() ? counter.Visitor()->VisitorIndex() : -1; }
};

// Walking out takes seconds; when the level is left (quit, or after a win or a loss the screens
// unload it) or set up again, the salon behind the next screen must be empty at once.
TEST_F(ReceptionQueueTest, EndingTheLevelLeavesNoVisitorInTheSalon) {
  struct Road {
    const char* name;
    std::function<void()> leave;
  };
  const Road roads[] = {
      {"quit", [this] { level->Quit(); }},
      {"next setup", [this] { Manager().SetupLevel(); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    PlayVisitors({Visitor(0.0f), Visitor(0.0f), Visitor(0.0f)}, 3);
    Seconds(1.0f);
    std::vector<VisitorController*> visitors;
    reception->visitorContainer->GetComponentsInChildren(visitors, true);
    ASSERT_EQ(visitors.size(), 3u) << "one at each counter";
    // The raw pointers dangle once the visitors are destroyed; the Refs taken beforehand turn
    // false and can still be asked.
    const std::vector<Ref<VisitorController>> before(visitors.begin(), visitors.end());
    road.leave();
    Frames(1);
    for (const Ref<VisitorController>& visitor : before) EXPECT_FALSE(visitor) << "a visitor of the level is still in the salon";
  }
}

TEST_F(ReceptionQueueTest, VisitorsComeOneAFrameInListOrderOnlyWhileACounterIsFree) {
  // The head is due last: nobody behind it may pass it.
  PlayVisitors({Patient(2.0f), Patient(0.0f), Patient(0.0f), Patient(0.0f)});
  Seconds(1.0f);
  EXPECT_EQ(reception->visitorsSpawned, 0) << "the second entry is due but waits for the first";

  // The clock reaches the head's 2 s here. The entries behind it, due since 0 s, then follow on
  // the next two frames, one on each.
  Seconds(1.0f);
  EXPECT_EQ(reception->visitorsSpawned, 1);
  Frames(1);
  EXPECT_EQ(reception->visitorsSpawned, 2) << "at most one visitor a frame";
  Frames(1);
  EXPECT_EQ((std::vector<int>{IndexAt(*counterA), IndexAt(*counterB), IndexAt(*counterC)}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(UI().visitorsCounter->counterText, "3/4");

  Seconds(20.0f);
  // The fourth entry has been due since 0 s, but being due is not enough without a free counter.
  EXPECT_EQ(reception->timedVisitors.size(), 1u) << "all counters taken";
  counterB->Clear();  // its visitor walks out unpaid
  Frames(1);
  EXPECT_EQ(IndexAt(*counterB), 3) << "the freed counter takes the next visitor";
  // Three had arrived and one was sent out. The replacement has a counter but is still walking, so
  // it is not counted yet.
  EXPECT_EQ(reception->VisitorsNearReceptionCount(), 2);
}

TEST_F(ReceptionQueueTest, FiveFromTheStartWithThreeCountersPlacesThreeAndTimesTheOthers) {
  // Five are asked for at the start but only three counters exist; the last two go back to waiting
  // for their own times, 20 s and 30 s.
  PlayVisitors({Patient(0.0f), Patient(0.0f), Patient(0.0f), Patient(20.0f), Patient(30.0f)}, 5);
  EXPECT_EQ(reception->visitorsSpawned, 3);
  ASSERT_EQ(reception->timedVisitors.size(), 2u);
  EXPECT_FLOAT_EQ(reception->timedVisitors[0].appearTime, 20.0f);
  EXPECT_FLOAT_EQ(reception->timedVisitors[1].appearTime, 30.0f);

  Frames(1);
  for (ReceptionCounterNode* counter : {counterA, counterB, counterC})
    EXPECT_TRUE(counter->Visitor() && counter->Visitor()->OnReception()) << "placed at the counter, arrives at once";
  EXPECT_EQ(reception->VisitorsNearReceptionCount(), 3);
}

TEST_F(ReceptionQueueTest, AVisitorWaitingForAnEmptyReceptionHoldsBackTheOnesBehind) {
  // By 15 s the second and third entries are both due, so only the wait for an empty reception can
  // be holding them.
  PlayVisitors({Patient(0.0f), Patient(10.0f, true), Patient(11.0f)});
  Seconds(15.0f);
  EXPECT_EQ(reception->visitorsSpawned, 1) << "two counters are free, but one visitor still stands at its counter";

  counterA->Clear();
  Frames(1);
  // Clear makes the reception count as empty at once, though the visitor sent out has not had time
  // to reach the door.
  EXPECT_EQ(reception->visitorsSpawned, 2);
  EXPECT_EQ(IndexAt(*counterA), 1);
  Frames(1);
  EXPECT_EQ(IndexAt(*counterB), 2) << "the one behind follows on the next frame";
}

TEST_F(ReceptionQueueTest, APaidVisitorsCounterTakesNobodyUntilItsCoinsAreTouched) {
  PlayVisitors({Patient(0.0f), Patient(0.0f), Patient(0.0f), Patient(0.0f)}, 3);
  VisitorController& served = Arrived(*counterA);
  Deliver(*counterA, {&MakeItem(ItemType::ITEM_1)});
  EXPECT_TRUE(served.Leaving());
  EXPECT_EQ(level->levelStats.Coins.Value(), 2) << "booked when the order completes";

  UntilWalkingOut(served);
  // The visitor no longer holds the counter, but its coins do: a counter is free only when it has
  // neither.
  EXPECT_FALSE(counterA->HasVisitor());
  EXPECT_TRUE(counterA->HasCoins());
  EXPECT_EQ(counterA->CoinsCount(), 2);
  Seconds(10.0f);
  EXPECT_EQ(reception->visitorsSpawned, 3) << "coins on the counter keep it taken";

  // A finger sliding onto the heap collects it; no tap needed.
  counterA->CoinsController()->CurrentCoinHeap()->GetNode().GetComponent<PointerTarget>()->onPointerEnter(PointerEvent{});
  // No time passes between the touch and the check, so the counter is free at once, and the fourth
  // visitor takes it on the next frame.
  EXPECT_TRUE(counterA->Empty());
  Frames(1);
  EXPECT_EQ(IndexAt(*counterA), 3);
}

TEST_F(ReceptionQueueTest, AVisitorSentOutDuringItsEmotionLeavesOnceAndOnlyArrivedOnesAreCountedOff) {
  VisitorEntity red = Visitor(0.0f);
  red.startWithRedPatience = true;
  PlayVisitors({red, Patient(0.0f), Patient(0.0f), Patient(100.0f)}, 1);
  VisitorController& lost = Arrived(*counterA);
  const std::string lostName = lost.ToString();  // the visitor is gone by the last check
  Frames(2);  // the other two are placed and still walking up
  ASSERT_FALSE(counterB->Visitor()->OnReception());
  // The visitor starts with red patience, which has run out after this wait; the two extra frames
  // are a margin for the step size.
  Seconds(4.0f + 2 * DT);
  ASSERT_TRUE(lost.Leaving()) << "lost, its angry emotion playing";
  int left = 0;
  // Counting starts before Clear, so both the forced leave and a possible second one at the end of
  // the emotion would be seen.
  lost.onVisitorLeave.Subscribe([&] { ++left; });

  reception->Clear();  // the level is unloaded meanwhile
  EXPECT_EQ(reception->VisitorsNearReceptionCount(), 0);
  Seconds(10.0f);  // longer than any angry emotion
  EXPECT_EQ(left, 1) << "the emotion's end does not send it out again";
  // Counting off a visitor that never arrived, or the same one twice, would move this number away
  // from 0.
  EXPECT_EQ(reception->VisitorsNearReceptionCount(), 0) << "visitors that never arrived are not counted off";
  EXPECT_EQ(LogCount(lostName + ": Leave"), 1);
}

TEST_F(ReceptionQueueTest, AFastVisitorOnLongFramesStopsAtItsCounterAndWalksOutThroughTheDoor) {
  PlayVisitors({Patient(0.0f), Patient(100.0f)});
  // The visitor spawns on this frame; before it, counterA has none to dereference.
  Frames(1);
  VisitorController& visitor = *counterA->Visitor();
  visitor.speed = 40.0f;  // over 2 units in one 1/16 s frame, far more than the arrival margin
  const Ref<Node> node(&visitor.GetNode());
  // At 40 x 1/16 = 2.5 units a frame, three frames cover 7.5, more than the roughly 4.5 from the
  // spawn point at (-4, 2) to counterA at (0, 0).
  Frames(3);
  EXPECT_TRUE(visitor.OnReception()) << "it would otherwise swing around its place for ever";
  counterA->Clear();
  Frames(4);
  EXPECT_FALSE(node) << "destroyed at the door";
}

}  // namespace
}  // namespace pawlish
