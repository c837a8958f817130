// Level-progress gifts: which are due, the screen that opens them once, and what flies on closing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScreensFixture.h"
#include "engine/scene/Text.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/ui/GiftAnimatorHelper.h"
#include "game/ui/GiftView.h"
#include "game/ui/GiftsManager.h"

namespace pawlish {
namespace {

// Covers the way of a gift from being due to its pictures in flight. The player's level index and
// the names in ReceivedGifts decide what GiftsManager::CheckGifts puts on the screen, while
// UI().OpenGiftsScreen takes a gift directly and skips that choice. OnCollectClick pays and
// records the gift at once, the box then drops and opens over the next seconds, and CloseScreen
// only sends pictures to the FlyingStuffController layer. Tests therefore take their balance
// before the tap to see the payment, and after it to see that closing adds nothing.
class GiftScreenTest : public ScreensFixture {
 protected:
  static Gift Named(const std::string& name, int coins = 10) {
    Gift g;
    g.giftName = name;
    g.goldAmount = coins;
    return g;
  }
  GiftScreen& Screen() { return *UI().giftScreen; }
  // The flying pictures now on the fly-in layer, by name.
  std::map<std::string, int> Flying() {
    std::map<std::string, int> counts;
    Node& layer = FlyingStuffController::Instance().GetNode();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Names that do not occur get no entry, so comparing whole maps also catches a picture
    // that was not expected.
    for (size_t i = 0; i < layer.ChildCount(); ++i)
      if (layer.Child(i).Name().rfind("Flying", 0) == 0) ++counts[layer.Child(i).Name()];
    return counts;
  }
  // Past the drop (0.85 s) and the opening (0.6 s).
  void Open() {
    Screen().OnCollectClick();
    // 1.6 s leaves 0.15 s beyond the 1.45 s of both animations; lengthening either one means
    // waiting longer here.
    Seconds(1.6f);
  }
};

TEST_F(GiftScreenTest, DueGiftsGoToTheScreenInListOrderAndTheLastOneStays) {
  Config().oneGiftLevelStep = 5;
  Config().gifts = {Named("first"), Named("second"), Named("third")};
  struct Case {
    int levelIndex;
    const char* shown;  // "" when none is due
  };
  // With a step of 5, index 4 reaches no gift, 9 reaches one (9 / 5 = 1) and 10 reaches two.
  // Nothing is collected inside the loop, so at 10 the first gift is still due along with the
  // second.
  for (const Case& c : {Case{4, ""}, Case{9, "first"}, Case{10, "second"}}) {
    SCOPED_TRACE(c.levelIndex);
    UI().ClearStack();
    Settle();
    Player().SetCurrentLevelIndex(c.levelIndex);
    GiftsManager::CheckGifts();
    EXPECT_EQ(Top(), *c.shown ? "GiftScreen" : "");
    if (*c.shown) {
      EXPECT_EQ(Screen().currentGift.giftName, c.shown);
    }
  }
  // At 10 the second was shown; the first opens at the next check.
  Open();
  Screen().CloseScreen();
  Settle();
  UI().ClearStack();
  GiftsManager::CheckGifts();
  EXPECT_EQ(Screen().currentGift.giftName, "first");
}

TEST_F(GiftScreenTest, TheCurrentGiftIsTheOneOfTheLastStepReached) {
  Config().oneGiftLevelStep = 5;
  Config().gifts = {Named("first"), Named("second")};
  Player().ReceivedGifts() = {"first"};
  struct Case {
    int levelIndex;
    bool received;
  };
  // Indexes 5 and 9 both belong to the first gift, which is received; 10 moves on to the second,
  // which is not. Index 15 reaches a third step for which the list of two holds no gift, and that
  // counts as received.
  for (const Case& c : {Case{4, false}, Case{5, true}, Case{9, true}, Case{10, false}, Case{15, true}}) {
    SCOPED_TRACE(c.levelIndex);
    Player().SetCurrentLevelIndex(c.levelIndex);
    EXPECT_EQ(GiftsManager::CurrentGiftReceived(), c.received);
  }
}

// The main screen's bar says how many wins its next gift is away, and names a gift that is due.
TEST_F(GiftScreenTest, TheGiftBarCountsTheWinsToTheNextGift) {
  Config().oneGiftLevelStep = 5;
  Config().gifts = {Named("first"), Named("second"), Named("third")};
  Player().ReceivedGifts() = {"first"};
  struct Case {
    int levelIndex;
    const char* caption;
  };
  // The count is 5 minus the index modulo 5: index 3 gives 2, and 5 starts again at 5 because the
  // first gift is already received. Index 10 also sits on a step, but its gift is not yet
  // received, so the caption announces it instead of counting.
  for (const Case& c : {Case{0, "Gift in 5 wins"}, Case{3, "Gift in 2 wins"}, Case{4, "Gift in 1 win"},
                        Case{5, "Gift in 5 wins"}, Case{9, "Gift in 1 win"}, Case{10, "Your gift!"}}) {
    SCOPED_TRACE(c.levelIndex);
    Player().SetCurrentLevelIndex(c.levelIndex);
    UI().mainScreen->UpdateGiftsProgressBar();
    EXPECT_EQ(UI().mainScreen->giftsCaption->text, c.caption);
  }
}

TEST_F(GiftScreenTest, ATapOpensTheBoxOnceAndTheContentsComeOutIntoTheirCells) {
  Gift gift = Named("box", 100);
  gift.gemsAmount = 3;
  gift.boosters = {{BoosterType::SPEED_UP_SERVICES, 0}};  // shown with 0, takes no cell
  UI().OpenGiftsScreen(gift);
  Settle();
  EXPECT_EQ(Screen().ActiveCells(), 2);
  EXPECT_FALSE(Screen().openGift->ActiveSelf());
  int opened = 0;
  Screen().giftAnimator->onGiftOpenEvent.Subscribe([&] { ++opened; });
  // Read before the first tap, because the payment comes with the tap and not with the opening.
  const int coins = Player().SoftCurrency();
  Screen().OnCollectClick();  // during the drop: the opening waits for the box to land
  Screen().OnCollectClick();
  EXPECT_EQ(Player().SoftCurrency(), coins + 100) << "paid once, at the tap";
  EXPECT_EQ(Player().ReceivedGifts(), (std::vector<std::string>{"box"}));
  Seconds(3.f);
  EXPECT_EQ(opened, 1) << "the opening frame raises its event once";
  EXPECT_TRUE(Screen().Opened());
  EXPECT_TRUE(Screen().openGift->ActiveSelf());
  EXPECT_FALSE(Screen().closedGift->ActiveSelf());
  ASSERT_EQ(Screen().Views().size(), 3u);
  EXPECT_EQ(Screen().Views()[0]->countText->text, "100");
  EXPECT_EQ(Screen().Views()[1]->countText->text, "3");
  EXPECT_EQ(Screen().Views()[2]->countText->text, "0");
  // Compared exactly: the growth has to end on 1, not merely near it.
  EXPECT_EQ(Screen().Views()[0]->GetNode().LocalScale().x, 1.f) << "grown into its cell";
  EXPECT_EQ(Screen().Views()[1]->GetNode().LocalPosition(), Screen().cells[1]->LocalPosition());
}

TEST_F(GiftScreenTest, ClosingFliesPicturesInProportionAndPaysNothingMore) {
  struct Case {
    int coins, gems, boosters, patience;
    std::map<std::string, int> flying;
  };
  // Coins and gems fly in a reduced or raised number: 30 coins give 4 pictures, 100 give 6 and
  // 9000 give 20, while 3 gems give 6. The boosters and the power-up here fly one picture for each
  // piece.
  const Case cases[] = {
      {100, 3, 0, 0, {{"FlyingCoin", 6}, {"FlyingGem", 6}}},
      {30, 0, 2, 1, {{"FlyingCoin", 4}, {"FlyingBoosterChargeUp", 2}, {"FlyingPowerupPatience", 1}}},
      {9000, 15, 0, 0, {{"FlyingCoin", 20}, {"FlyingGem", 20}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // A new name for each case, since the player's list of received names lives on from one case
    // to the next.
    Gift gift = Named("gift " + std::to_string(n++), c.coins);
    gift.gemsAmount = c.gems;
    if (c.boosters) gift.boosters = {{BoosterType::CHARGE_UP, c.boosters}};
    if (c.patience) gift.powerUpPacks = {{PowerUpType::VisitorsPatience, c.patience}};
    UI().ClearStack();
    Settle();
    UI().OpenGiftsScreen(gift);
    Settle();
    Open();
    // Taken after Open, when the gift is already paid, so a difference further down could only
    // come from the closing.
    const int coins = Player().SoftCurrency();
    const int gems = Player().HardCurrency();
    Screen().CloseScreen();
    // Counted before any frame runs; two seconds later the layer has to be empty again.
    EXPECT_EQ(Flying(), c.flying);
    Seconds(2.f);
    EXPECT_EQ(Player().SoftCurrency(), coins);
    EXPECT_EQ(Player().HardCurrency(), gems);
    EXPECT_TRUE(Flying().empty());
  }
}

}  // namespace
}  // namespace pawlish
