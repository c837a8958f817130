// A visitor's patience: its three levels, what pauses it, and what deliveries do to it.
#include <gtest/gtest.h>

#include "ReceptionFixture.h"

namespace pawlish {
namespace {

// Runs a level with scripted visitors and lets patience run down frame by frame. With the default
// durations the green, yellow and red levels last 12, 6 and 4 seconds, and most expected times
// below are sums of these.
class VisitorPatienceTest : public ReceptionFixture {
 protected:
  // Seconds after the visitor's arrival at which each event came.
  struct Timeline {
    // Stays at -1 when the event never came, so a missing event fails the time check instead of
    // passing as time zero.
    float annoyed = -1.0f;
    float lost = -1.0f;
    int annoyedCount = 0;
    int lostCount = 0;
  };
  // Steps the level frame by frame for `seconds` and notes when a visitor turned annoyed or was
  // lost. The handler reads `elapsed` by reference, so an event is stamped with the time at the
  // start of its frame. A negative `pauseAt` means no pause.
  Timeline Watch(float seconds, float pauseAt = -1.0f, float pauseFor = 0.0f) {
    Timeline timeline;
    float elapsed = 0.0f;
    const CallbackToken token = level->onLevelEvent.Subscribe([&](LevelEventType type, int) {
      if (type == LevelEventType::ANNOYED_CLIENT) timeline.annoyed = elapsed, ++timeline.annoyedCount;
      if (type == LevelEventType::LOSE_CLIENT) timeline.lost = elapsed, ++timeline.lostCount;
    });
    for (; elapsed < seconds; elapsed += DT) {
      // The pause covers pauseAt up to, but not including, pauseAt + pauseFor: 3 and 5 give
      // seconds 3 to 8. A length of 0 makes the window empty, so that case never pauses.
      if (pauseAt >= 0.0f && elapsed >= pauseAt && elapsed < pauseAt + pauseFor) {
        GameManager::SetPause(true);
      } else if (GameManager::Pause()) {
        GameManager::SetPause(false);
      }
      Frames(1);
    }
    // Lifts a pause that lasted to the end of the watch. The handler must go before returning,
    // since it refers to locals of this call.
    GameManager::SetPause(false);
    level->onLevelEvent.Unsubscribe(token);
    return timeline;
  }
};

TEST_F(VisitorPatienceTest, DefaultPatienceAnnoysAt18AndLosesAt22SecondsAfterArrivalAndStandsStillInAPause) {
  struct Case {
    float pauseFor;
    float annoyedAt, lostAt;
    bool withView = true;
  };
  // 12 s of green and 6 s of yellow give 18 for the annoyance, and 4 s of red give 22 for the
  // loss. A pause of 5 s moves both, to 23 and 27.
  for (const Case& c : {Case{0.0f, 18.0f, 22.0f}, Case{5.0f, 23.0f, 27.0f}, Case{5.0f, 23.0f, 27.0f, false}}) {
    SCOPED_TRACE(c.withView ? "with its view" : "its view gone");
    PlayVisitors({Visitor(0.0f)}, 1);
    VisitorController& visitor = Arrived(*counterA);
    EXPECT_EQ(visitor.Timer()->MaxTime(), 12.0f);
    if (!c.withView) {
      // The view only shows the visitor's patience clock, which runs on without it.
      visitor.timer->GetNode().Destroy();
      visitor.timer.Reset();
    }
    const Timeline t = Watch(30.0f, 3.0f, c.pauseFor);
    EXPECT_NEAR(t.annoyed, c.annoyedAt, 2 * DT) << c.pauseFor;
    EXPECT_NEAR(t.lost, c.lostAt, 2 * DT) << c.pauseFor;
    EXPECT_EQ(t.annoyedCount, 1);
    EXPECT_EQ(t.lostCount, 1);
    EXPECT_EQ(Count(SoundKey::GuestAngryMale), 1);
    EXPECT_FALSE(counterA->HasCoins()) << "a lost visitor pays nothing";
    EXPECT_FALSE(level->InGame()) << "the last visitor leaving, all come, ends the level";
    // The cases share one fixture, so each ends its level and empties the sound list before the
    // next one counts a single angry sound again.
    FinishEmotion();
    Manager().Quit();
    Sounds().clear();
  }
}

TEST_F(VisitorPatienceTest, AVisitorStartingRedIsAnnoyedAtOnceAndAnInfinitelyPatientOneNever) {
  VisitorEntity red = Visitor(0.0f);
  red.startWithRedPatience = true;
  VisitorEntity patient = Visitor(0.0f);
  patient.infinitePatience = true;
  PlayVisitors({red, patient}, 2);
  RecordEvents();
  Frames(1);
  EXPECT_EQ(Events(LevelEventType::ANNOYED_CLIENT).size(), 1u);
  EXPECT_EQ(counterA->Visitor()->Patience(), 2);
  // Red lasts 4 seconds; the two extra frames absorb the frame steps.
  Seconds(4.0f + 2 * DT);
  EXPECT_EQ(Events(LevelEventType::LOSE_CLIENT).size(), 1u);
  // A minute is far beyond all three levels together, so an unchanged count shows that the patient
  // visitor did not leave.
  Seconds(60.0f);
  EXPECT_EQ(Events(LevelEventType::LOSE_CLIENT).size(), 1u);
  EXPECT_EQ(counterB->Visitor()->Patience(), 0);
}

TEST_F(VisitorPatienceTest, APartialDeliveryStepsPatienceBackOneLevelWithTheSameFractionUsed) {
  struct Case {
    float deliverAfter;  // seconds after arrival
    int levelThen;
    int levelAfter;
    // Fraction of the new level already used up right after the delivery, from 0 for a fresh level
    // to 1 for a spent one.
    float usedAfter;
  };
  const Case cases[] = {
      {6.0f, 0, 0, 0.0f},    // green: starts again full
      {15.0f, 1, 0, 0.5f},   // 3 of 6 s of yellow: 6 of 12 s of green used
      {20.0f, 2, 1, 0.5f},   // 2 of 4 s of red: 3 of 6 s of yellow used
  };
  for (const Case& c : cases) {
    // The order holds two items, so bringing ITEM_1 alone leaves it open and the visitor waiting.
    PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1, ItemType::ITEM_2})}, 1);
    VisitorController& visitor = Arrived(*counterA);
    Seconds(c.deliverAfter - DT);
    ASSERT_EQ(visitor.Patience(), c.levelThen) << c.deliverAfter;
    Deliver(*counterA, {&MakeItem(ItemType::ITEM_1)});
    EXPECT_EQ(visitor.Patience(), c.levelAfter) << c.deliverAfter;
    // A level's run takes its first step the frame it starts: a frame or two early per level.
    EXPECT_NEAR(visitor.Timer()->CurrentFillAmount(), c.usedAfter, 0.04f) << c.deliverAfter;
    EXPECT_EQ(visitor.Timer()->MaxTime(), (std::vector<float>{12.0f, 6.0f, 4.0f})[static_cast<size_t>(c.levelAfter)]);
    EXPECT_TRUE(visitor.Timer()->Running());
    Manager().Quit();
  }
}

TEST_F(VisitorPatienceTest, RestoredPatienceRestartsGreenForVisitorsAtTheirCounterAndSkipsThoseWalkingUp) {
  VisitorEntity patient = Visitor(0.0f);
  patient.infinitePatience = true;
  // The third visitor is due at 14 seconds, so it has just set out when the others have waited
  // that long. By then the first has used its 12 green seconds and is yellow.
  PlayVisitors({Visitor(0.0f), patient, Visitor(14.0f)}, 2);
  VisitorController& yellow = Arrived(*counterA);
  VisitorController& infinite = Arrived(*counterB);
  Seconds(14.0f);
  ASSERT_EQ(yellow.Patience(), 1);
  VisitorController& walking = *counterC->Visitor();
  ASSERT_FALSE(walking.OnReception());

  reception->ResetVisitorsPatience();
  EXPECT_EQ(yellow.Patience(), 0);
  EXPECT_EQ(yellow.Timer()->MaxTime(), 12.0f);
  EXPECT_LT(yellow.Timer()->CurrentFillAmount(), 0.01f);
  EXPECT_FALSE(infinite.VisitorData().infinitePatience) << "a restored visitor's patience runs again";
  EXPECT_TRUE(infinite.Timer()->Running());
  EXPECT_FALSE(walking.Timer()->Running()) << "nothing happens to a visitor still walking up";
}

TEST_F(VisitorPatienceTest, NothingAcceptableBroughtLeavesPatienceAndHandsAlone) {
  PlayVisitors({Visitor(0.0f, {ItemType::FOOD})}, 1);
  VisitorController& visitor = Arrived(*counterA);
  // 13 seconds is just past green. Starting from yellow matters, because a delivery taken as valid
  // would show as a step back to level 0.
  Seconds(13.0f);
  Deliver(*counterA, {&MakeItem(ItemType::ITEM_2)});
  EXPECT_EQ(visitor.Patience(), 1);
  EXPECT_EQ(hands->GetAll().size(), 1u);
  EXPECT_EQ(Count(SoundKey::MaleWrongOrder), 1);
  EXPECT_TRUE(Log::Contains("brought no acceptable carriables to visitor"));
}

}  // namespace
}  // namespace pawlish
