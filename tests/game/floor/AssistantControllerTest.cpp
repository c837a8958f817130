/*
 * Walks an assistant around a small graph of stations by tapping and running frames, then checks
 * the route, the badges and the actions done on arrival. A tap adds a stop to interactionQueue,
 * visitQueue holds the points to walk, and reaching a stop makes the station act, which the
 * counting stations record in visits. Points added after the level is open become usable only once
 * the interactable nodes are refilled and the navigation is set up again. The second fixture skips
 * tapping: it places the assistant on one segment by hand and reads the speed curve directly.
 */
#include "game/floor/AssistantController.h"

#include <gtest/gtest.h>

#include "SalonFixture.h"

namespace pawlish {
namespace {

// A corridor with three stations:  home - hall - a, hall - b, and c one step past a.
class AssistantControllerTest : public SalonFixture {
 protected:
  // Points name their neighbours, so a neighbour has to exist first. Members are initialised in
  // the order they are declared, not in the order written here; keep home, hall and a declared
  // ahead of the points that name them.
  AssistantControllerTest()
      : home(Point("home", {0, 0})),
        hall(Point("hall", {2, 0}, {"home"})),
        a(Station("a", {2, 2}, {"hall"})),
        b(Station("b", {4, 0}, {"hall"})),
        c(Station("c", {2, 4}, {"a"})) {
    // Distinct draw orders let the walking test tell which point the figure took its order from.
    home.sortingOrder = 5;
    hall.sortingOrder = 6;
    a.sortingOrder = 7;
    Open("home");
  }
  PathPoint& home;
  PathPoint& hall;
  CountingStation& a;
  CountingStation& b;
  CountingStation& c;
};

TEST_F(AssistantControllerTest, BadgesNumberTheQueueAndHideWhenItEmpties) {
  a.OnTap();
  b.OnTap();
  a.OnTap();
  EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "b", "a"}));
  // Marker numbers are places in the queue counted from 1. Station a is first and third, so it
  // holds 1 and 3, and its badge joins them.
  EXPECT_EQ(a.markerIndexes, (std::vector<int>{1, 3}));
  EXPECT_EQ(Badge(a), "1 + 3");
  EXPECT_EQ(Badge(b), "2");
  EXPECT_EQ(Badge(c), "hidden");
  // Each leg starts where the previous one ends, so the hall appears again between every two
  // stops.
  EXPECT_EQ(Walk(), (std::vector<std::string>{"hall", "a", "hall", "b", "hall", "a"}));

  assistant->Stop();
  for (auto* station : {&a, &b, &c}) EXPECT_EQ(Badge(*station), "hidden");
}

TEST_F(AssistantControllerTest, QueueLimitsAndTheStationUnderFoot) {
  a.OnTap();
  a.OnTap();
  a.OnTap();
  EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "a"})) << "a third tap on a station is ignored";
  EXPECT_EQ(Walk(), (std::vector<std::string>{"hall", "a", "a"})) << "the second path is the single point a";
  b.OnTap();
  c.OnTap();
  // Station b is queued only once, so the limit of two per station does not apply. This tap is
  // refused because four stops are already queued.
  b.OnTap();
  EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "a", "b", "c"})) << "a fifth tap is ignored";

  WalkUntilIdle();
  EXPECT_EQ(a.visits, 2) << "acts at a twice in succession";
  EXPECT_EQ(b.visits, 1);
  EXPECT_EQ(c.visits, 1);
  EXPECT_EQ(assistant->currentPoint, Ref<PathPoint>(c));

  c.OnTap();  // standing on it, nothing queued: acts at once
  EXPECT_EQ(c.visits, 2);
  EXPECT_TRUE(assistant->interactionQueue.empty());
  EXPECT_EQ(Badge(c), "hidden");
}

// Standing on a station with other stops queued, a tap on it is one more stop at the end of the
// route, not an action on the spot that would jump the queue.
TEST_F(AssistantControllerTest, TheStationUnderFootJoinsTheQueueWhenOtherStopsAreQueued) {
  a.OnTap();
  WalkUntilIdle();
  // With 0 frames the assistant still stands at a with b queued; with 3 it has already left. Both
  // rounds start at a because the first one ends there.
  for (int framesBeforeTap : {0, 3}) {
    SCOPED_TRACE(framesBeforeTap ? "walking away from it" : "about to set off");
    ASSERT_EQ(assistant->currentPoint, Ref<PathPoint>(a));
    // The walk back at the end of a round counts another visit, so both counters are set again
    // before the next.
    a.visits = 1;
    b.visits = 0;

    b.OnTap();
    Frames(framesBeforeTap);
    a.OnTap();
    EXPECT_EQ(a.visits, 1) << "nothing done at a yet";
    EXPECT_EQ(Queue(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Badge(a), "2");
    EXPECT_EQ(Walk(), (std::vector<std::string>{"hall", "b", "hall", "a"}));
    // Runs one frame at a time and stops at the first visit to b, so the check on a comes before
    // the walk back. The limit ends the loop if b is never reached.
    for (int i = 0; i < 2000 && b.visits == 0; ++i) Frames(1);
    EXPECT_EQ(b.visits, 1);
    EXPECT_EQ(a.visits, 1) << "b first, in the order tapped";
    WalkUntilIdle();
    EXPECT_EQ(a.visits, 2);
    EXPECT_EQ(assistant->currentPoint, Ref<PathPoint>(a));
  }
}

TEST_F(AssistantControllerTest, TapsOutsideTheLevelOrTheGraphAreIgnored) {
  level->isPlaying = false;
  a.OnTap();
  EXPECT_TRUE(assistant->interactionQueue.empty());
  level->isPlaying = true;

  CountingStation& island = Station("island", {9, 9});
  // The island has joined the level but has no connection. Both calls are needed for the graph to
  // know it, so the refused tap tests a missing path and not an unknown point.
  level->FillInteractableNodes();
  navigation->Setup();
  island.OnTap();
  EXPECT_TRUE(assistant->interactionQueue.empty()) << "no path: nothing queued";
  EXPECT_TRUE(Log::Contains("Assistant: no path from home to island; the tap is ignored"));
  b.OnTap();
  EXPECT_EQ(Queue(), (std::vector<std::string>{"b"}));
}

TEST_F(AssistantControllerTest, RemovingAStationQueuedTwiceRenumbersAndReroutesFromThePointAhead) {
  a.OnTap();
  b.OnTap();
  a.OnTap();
  // Three frames leave the assistant between home and the hall, so the new route has to begin with
  // the hall it is already heading for.
  Frames(3);  // on the way to the hall
  ASSERT_EQ(assistant->targetPoint, Ref<PathPoint>(hall));

  // One call drops both entries of a, and b moves from place 2 to place 1.
  assistant->RemoveFromInteractionQueue(a);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Badge(a), "hidden");
  EXPECT_EQ(Badge(b), "1");
  EXPECT_EQ(Walk(), (std::vector<std::string>{"hall", "b"})) << "the segment under way is finished first";
  WalkUntilIdle();
  EXPECT_EQ(a.visits, 0);
  EXPECT_EQ(b.visits, 1);

  assistant->RemoveFromInteractionQueue(c);  // not queued: nothing happens
  EXPECT_TRUE(assistant->visitQueue.empty());
}

TEST_F(AssistantControllerTest, WalkTakesDrawOrderFacingAndStopsWithinTheArrivalDistance) {
  a.OnTap();
  Frames(1);
  EXPECT_EQ(assistant->targetPoint, Ref<PathPoint>(hall));
  EXPECT_EQ(figure->state, AssistantFigure::AssistantStates::RUNNING);
  EXPECT_EQ(figure->sortingOrder, 6) << "the draw order of the point walked to";
  EXPECT_EQ(Hand(0).sortingOrder, 7) << "the hands just above the figure";
  EXPECT_GT(figure->facing.x, 0.9f);
  for (float speed : figure->speeds) {
    EXPECT_GE(speed, 0.95f);
    EXPECT_LE(speed, 1.0f);
  }

  WalkUntilIdle();
  EXPECT_EQ(a.visits, 1);
  EXPECT_FALSE(assistant->moving);
  EXPECT_EQ(figure->state, AssistantFigure::AssistantStates::IDLE);
  EXPECT_EQ(figure->sortingOrder, 7);
  // Arrival is judged by squared distance, so the assistant stops a little short of the point.
  // Code that needs to know where it stands should compare currentPoint, not positions.
  const Vec2 left = a.Position() - assistant->GetNode().Position();
  EXPECT_LT(left.SqrMagnitude(), AssistantController::ARRIVAL_SQR_DISTANCE);
  EXPECT_GT(left.SqrMagnitude(), 0.0f) << "the position is not snapped to the point";
}

TEST_F(AssistantControllerTest, PauseAndBlockHoldTheWalkButTapsStillQueue) {
  a.OnTap();
  Frames(2);
  const Vec2 at = assistant->GetNode().Position();
  GameManager::SetPause(true);
  Frames(10);
  EXPECT_EQ(assistant->GetNode().Position(), at);
  // The pause comes off before blocked is set, so each of the two is shown to hold the walk by
  // itself.
  GameManager::SetPause(false);
  assistant->blocked = true;
  b.OnTap();
  Frames(10);
  EXPECT_EQ(assistant->GetNode().Position(), at);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "b"}));
  assistant->blocked = false;
  WalkUntilIdle();
  EXPECT_EQ(a.visits + b.visits, 2);
}

TEST_F(AssistantControllerTest, AStationThatEndsTheLevelLeavesTheEmotionPlaying) {
  // The arrival hands the station the assistant; ending the level from there empties the queue.
  struct EndingStation : CountingStation {
    // The base call counts the visit, then the level is won from inside the arrival. The queue is
    // thus emptied while the controller is still handling that stop, and it must neither go on to
    // b nor replace the emotion with idle.
    void InteractionLogic(AssistantController& assistant) override {
      CountingStation::InteractionLogic(assistant);
      assistant.Win([this] { ++wins; });
    }
    int wins = 0;
  };
  auto& finish = Station<EndingStation>("finish", {0, 2});
  // The link to home is added by hand after the station is made, so the nodes and the navigation
  // are built again before the tap.
  finish.connectedPoints.emplace_back(home);
  level->FillInteractableNodes();
  navigation->Setup();
  finish.OnTap();
  b.OnTap();
  WalkUntilIdle();
  EXPECT_EQ(finish.visits, 1);
  EXPECT_EQ(b.visits, 0) << "the rest of the queue went with the win";
  EXPECT_EQ(figure->state, AssistantFigure::AssistantStates::EMOTION);
  ASSERT_TRUE(figure->emotionEnd);
  // The figure keeps the callback given for the end of the emotion. Calling it a second time must
  // not run the win callback again, so wins stays at 1.
  figure->emotionEnd();
  figure->emotionEnd();  // figures may report the end twice
  EXPECT_EQ(finish.wins, 1);
}

// Speed profile of one segment of length 2 walked at speed 3 with the default settings.
class SpeedProfileTest : public SalonFixture {
 protected:
  SpeedProfileTest() : from(Point("from", {0, 0})), to(Point("to", {2, 0})), next(Point("next", {2, 2})) { Open("from"); }

  // A further point in visitQueue is what makes this a middle segment; with only the end point
  // queued the assistant slows down to stop there. The target time is the squared length over the
  // speed, 4 / 3 = 1.333.
  void Segment(bool last) {
    assistant->fromPoint = from;
    assistant->targetPoint = to;
    assistant->visitQueue = {Ref<PathPoint>(to)};
    if (!last) assistant->visitQueue.push_back(next);
    assistant->targetTime = 4.0f / assistant->currentSpeed;
  }
  float At(float t, bool fromStanding) {
    assistant->currentTime = t;
    return assistant->MovingSpeedMultiplier(fromStanding);
  }

  PathPoint& from;
  PathPoint& to;
  PathPoint& next;
};

TEST_F(SpeedProfileTest, FromAStopToTheEndOfTheWalk) {
  Segment(true);
  // The total T equals the target time of 1.333 although both ends are slow. The top speed V is
  // raised from 3 to 4.2 to make up for the time lost in the ramps.
  const auto p = assistant->Profile(true);
  EXPECT_FLOAT_EQ(p.D, 4.0f) << "the squared length";
  EXPECT_FLOAT_EQ(p.V, 4.2f);
  EXPECT_NEAR(p.tA, 0.381f, 0.001f);
  EXPECT_NEAR(p.tD, 0.381f, 0.001f);
  EXPECT_NEAR(p.T, 1.333f, 0.001f);

  struct Case {
    float t, multiplier;
  };
  // The multiplier climbs evenly from 0.1 to 1, so halfway up it is (0.1 + 1) / 2 = 0.55. At t =
  // 2, past T, it stays at 0.1 and not 0, so an assistant that is late still moves towards its
  // point.
  for (const Case& c : {Case{0.0f, 0.1f}, Case{p.tA / 2, 0.55f}, Case{p.tA, 1.0f}, Case{0.9f, 1.0f},
                        Case{p.T - p.tD / 2, 0.55f}, Case{p.T, 0.1f}, Case{2.0f, 0.1f}}) {
    EXPECT_NEAR(At(c.t, true), c.multiplier, 1e-4f) << "t = " << c.t;
  }
}

TEST_F(SpeedProfileTest, AMiddleSegmentRunsThroughTheCornersAtTheCornerSpeed) {
  Segment(false);
  const auto p = assistant->Profile(false);
  // The ends run at half speed here instead of 0.1, so less time is lost and V needs only 3.4.
  EXPECT_FLOAT_EQ(p.V, 3.4f);
  EXPECT_NEAR(p.tA, 0.314f, 0.001f);
  EXPECT_NEAR(p.tD, 0.314f, 0.001f);
  EXPECT_NEAR(At(0.0f, false), 0.5f, 1e-5f);
  EXPECT_NEAR(At(0.6f, false), 1.0f, 1e-5f);
  EXPECT_NEAR(At(p.T, false), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(assistant->NormalSpeed(3.0f, 0.5f, 0.5f), p.V);
}

}  // namespace
}  // namespace pawlish
