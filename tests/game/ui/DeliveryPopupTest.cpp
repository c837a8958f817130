// The delivery popup: slots per ready upgrade, the pictures landing one by one with the list
// scrolling past the visible slots, OK raising the levels of this showing only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/ScrollList.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {

// MakeReady(n) takes the first n kinds, so this order decides which upgrades a test delivers, and
// n may not exceed the six listed.
constexpr UpgradeType KINDS[] = {UpgradeType::Bath,          UpgradeType::GroomingTable, UpgradeType::GroomingStyle,
                                 UpgradeType::FoodDispenser, UpgradeType::PetFood,       UpgradeType::Toys};

class DeliveryPopupTest : public ScreensFixture {
 protected:
  // Three blank levels per kind leave room for a delivery to raise an upgrade from 0 to 1.
  DeliveryPopupTest() {
    GameData& c = Config();
    c.bathUpgradesConfig.assign(3, BathUpgradesConfig{});
    c.groomingTableUpgradesConfig.assign(3, GroomingTableUpgradesConfig{});
    c.groomingStyleUpgradesConfig.assign(3, GroomingStyleUpgradesConfig{});
    c.foodDispenserUpgradesConfig.assign(3, FoodDispenserUpgradesConfig{});
    c.petFoodUpgradesConfig.assign(3, PetFoodUpgradesConfig{});
    c.toysUpgradesConfig.assign(3, ToysUpgradesConfig{});
  }
  DeliveryPopup& Popup() { return *UI().deliveryPopup; }
  FakeDeviceClock& Clock() { return static_cast<FakeDeviceClock&>(game.Clock()); }
  void MakeReady(int count) {
    // A ready time one second in the past makes the upgrade ready at once, without running a
    // timer.
    for (int i = 0; i < count; ++i) Player().GetUpgrade(KINDS[i])->SetGetTime(game.Clock().Now().AddSeconds(-1));
  }
  // Arriving on the main screen is what offers the ready upgrades, so they have to be set up
  // before this call. It returns void because ASSERT_EQ needs that.
  void OnMainScreenWithDelivery() {
    UI().ToMainScreen();
    Settle();
    ASSERT_EQ(Top(), "DeliveryPopup");
  }
};

TEST_F(DeliveryPopupTest, PicturesPastTheVisibleSlotsScrollTheListAndBringTheArrows) {
  struct Case {
    int count;
    bool arrows;
    float scrollWhenFourthLands, scrollAtEnd;
  };
  // Three slots fit in view. Three pictures need no scrolling, and -1 stands for no fourth
  // picture. With four the list is at its end when the fourth lands; with five it is still at the
  // start then and reaches the end later.
  const Case cases[] = {{3, false, -1, 0}, {4, true, 1, 1}, {5, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Clears what the previous row made ready, so that exactly the requested count is offered.
    for (UpgradeType kind : KINDS) Player().GetUpgrade(kind)->SetGetTime(TimeStrings::LATEST);
    MakeReady(c.count);
    OnMainScreenWithDelivery();
    EXPECT_EQ(Popup().placeholders.size(), static_cast<size_t>(c.count));
    EXPECT_TRUE(Popup().ReceiveShown());
    EXPECT_FALSE(Popup().OkShown());
    EXPECT_FALSE(Popup().ArrowsShown());
    Popup().Receive();
    float whenFourthLanded = -1;
    // Stepping frame by frame allows the scroll position to be sampled at the landing. The limit
    // of 60 frames ends the loop if OK never shows, and the assertion after it then fails.
    for (int frame = 0; frame < 60 && !Popup().OkShown(); ++frame) {
      Frames(1);
      // The fourth picture counts as landed once it is a child of its slot and within 0.001 of the
      // slot's centre line. The count is tested first because slot 3 exists only from four
      // upgrades on, and the negative start value keeps just the first sample.
      if (c.count >= 4 && whenFourthLanded < 0 && Popup().placeholders[3]->ChildCount() > 0 &&
          std::fabs(Popup().deliveryImages[3]->GetNode().LocalPosition().x) < 1e-3f)
        whenFourthLanded = Popup().ScrollPosition();
    }
    ASSERT_TRUE(Popup().OkShown());
    Seconds(0.3f);  // the last scroll ends with the last move
    EXPECT_EQ(Popup().ArrowsShown(), c.arrows);
    EXPECT_NEAR(whenFourthLanded, c.scrollWhenFourthLands, 0.01f);
    EXPECT_FLOAT_EQ(Popup().ScrollPosition(), c.scrollAtEnd);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(Popup().placeholders[static_cast<size_t>(i)]->ChildCount(), 1u) << i;
    if (c.arrows) {
      Popup().OnArrowLeftClick();
      Seconds(0.4f);
      EXPECT_FLOAT_EQ(Popup().ScrollPosition(), 0.f);
      EXPECT_EQ(Popup().FirstVisibleSlot(), 0);
      Popup().OnArrowRightClick();
      Seconds(0.4f);
      // At the right end the last three slots are in view, so the first visible one is 1 of four
      // or 2 of five.
      EXPECT_EQ(Popup().FirstVisibleSlot(), c.count - 3);
    }
    Popup().Ok();
    Settle();
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(Player().GetUpgrade(KINDS[i])->Level(), 1);
    // Levels go back to 0 for the next row, which again expects exactly 1 after its delivery.
    for (UpgradeType kind : KINDS) Player().GetUpgrade(kind)->SetLevel(0);
    EXPECT_EQ(Top(), "");
  }
}

TEST_F(DeliveryPopupTest, AnUpgradeReadyWhileThePopupIsOpenIsOfferedAfterItCloses) {
  MakeReady(1);
  Player().GetUpgrade(UpgradeType::Toys)->Start(5);
  OnMainScreenWithDelivery();
  Popup().Receive();
  // The toys' 5 second timer runs out while the popup is showing the bath alone.
  Clock().AdvanceSeconds(10);
  Seconds(1.5f);
  ASSERT_TRUE(Player().GetUpgrade(UpgradeType::Toys)->Ready());
  ASSERT_EQ(Popup().readyUpgrades.size(), 1u) << "not in this showing";
  Popup().Ok();
  // Read before any frame runs: Ok() raises the levels immediately, and only for the upgrades
  // listed when the popup opened.
  EXPECT_EQ(Player().GetUpgrade(UpgradeType::Bath)->Level(), 1);
  EXPECT_EQ(Player().GetUpgrade(UpgradeType::Toys)->Level(), 0);
  Settle();
  ASSERT_EQ(Top(), "DeliveryPopup") << "offered again once closed";
  ASSERT_EQ(Popup().readyUpgrades.size(), 1u);
  EXPECT_EQ(Popup().readyUpgrades[0]->UpgradeType(), UpgradeType::Toys);
}

TEST_F(DeliveryPopupTest, StationsSoundLikeStationsAndTheRestLikeItems) {
  const std::pair<UpgradeType, SoundKey> expected[] = {
      {UpgradeType::Bath, SoundKey::UpgradeStation},      {UpgradeType::GroomingTable, SoundKey::UpgradeStation},
      {UpgradeType::GroomingStyle, SoundKey::UpgradeItem}, {UpgradeType::FoodDispenser, SoundKey::UpgradeStation},
      {UpgradeType::PetFood, SoundKey::UpgradeItem},       {UpgradeType::Toys, SoundKey::UpgradeItem}};
  for (const auto& [kind, sound] : expected) EXPECT_EQ(DeliveryPopup::DeliverySound(kind), sound) << ToString(kind);
  // The first two kinds are the bath and the grooming table, both stations, hence two station
  // sounds against a single delivery sound.
  MakeReady(2);
  // Emptied before the popup opens, so the counts cover this showing alone.
  sounds.clear();
  OnMainScreenWithDelivery();
  Popup().Receive();
  Seconds(1.5f);
  auto count = [this](SoundKey key) { return std::count(sounds.begin(), sounds.end(), key); };
  EXPECT_EQ(count(SoundKey::Delivery), 1);
  EXPECT_EQ(count(SoundKey::UpgradeStation), 2);
}

}  // namespace
}  // namespace pawlish
