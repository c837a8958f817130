// A counter's coin heap: how its coins are shared between the flying figures and what landing does.
#include <gtest/gtest.h>

#include "ReceptionFixture.h"
#include "game/level/CoinHeapView.h"
#include "game/level/ReceptionCoinController.h"

namespace pawlish {
namespace {

class CoinHeapTest : public ReceptionFixture {};

TEST_F(CoinHeapTest, CoinsAreSharedBetweenTheFiguresAndEachShareLandsOnTheCoinGoalInTurn) {
  struct Case {
    int coins;
    std::vector<int> shares;
  };
  // Each figure gets a third of the coins, rounded down, and the last one also takes the rest: 7
  // gives 2, 2 and 7 - 4 = 3. With 2 coins the first two figures carry nothing but still fly and
  // land.
  for (const Case& c : {Case{7, {2, 2, 3}}, Case{2, {0, 0, 2}}}) {
    PlayVisitors({}, 0, {LevelEventType::EARN_COINS, 100});
    ReceptionCoinController& place = *counterA->CoinsController();
    place.SpawnCoin(c.coins);
    Seconds(ReceptionCoinController::SCALE_DURATION);
    CoinHeapView& heap = *place.CurrentCoinHeap();
    const Ref<Node> heapNode(&heap.GetNode());
    counterA->TakeCoin();
    EXPECT_TRUE(place.Empty()) << "free at once, while the coins still fly";
    EXPECT_EQ(heap.coinsDistribution, c.shares);

    std::vector<int> shown;
    // Goes frame by frame and notes the shown value whenever the count has risen. Two landings in
    // one frame would leave one entry too few. The limit of 40 frames ends the loop if a coin
    // never lands.
    for (int i = 0; i < 40 && heap.CoinsLanded() < 3; ++i) {
      const int landed = heap.CoinsLanded();
      Frames(1);
      if (heap.CoinsLanded() > landed) shown.push_back(UI().goalsView->shownValue);
    }
    std::vector<int> expected;
    int sum = 0;
    // Running totals: shares 2, 2, 3 must show as 2, 4, 7.
    for (int share : c.shares) expected.push_back(sum += share);
    EXPECT_EQ(shown, expected) << "one landing a frame apart, in figure order";
    EXPECT_EQ(Count(SoundKey::CoinCollect), 3);
    Seconds(CoinHeapView::HEAP_DESTROY_DELAY + 2 * DT);
    EXPECT_FALSE(heapNode) << "the heap goes after its last coin";
    // Both cases share one fixture, so the level is left and the sounds are emptied; the next case
    // then counts its three from zero.
    Manager().Quit();
    Sounds().clear();
  }
}

TEST_F(CoinHeapTest, TheEndOfTheLevelCollectsEveryHeapStillLying) {
  PlayVisitors({Visitor(0.0f)}, 0, {LevelEventType::SERVE_CLIENTS, 1});
  counterB->CoinsController()->SpawnCoin(9);
  Frames(1);
  level->OnGameEnd();
  EXPECT_FALSE(counterB->HasCoins());
  Seconds(1.0f);
  EXPECT_EQ(Count(SoundKey::CoinCollect), 3);
}

}  // namespace
}  // namespace pawlish
