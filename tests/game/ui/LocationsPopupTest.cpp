// The salons page: the current salon's level counter, and a locked salon that claims none.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/scene/Text.h"
#include "game/ui/LocationCardView.h"
#include "game/ui/MainScreen.h"

namespace pawlish {
namespace {

class LocationsPopupTest : public ScreensFixture {};

TEST_F(LocationsPopupTest, OnlyTheCurrentSalonCountsThePlayersLevels) {
  Player().SetCurrentLevelIndex(2);
  UI().mainScreen->OpenLocations();
  Settle();
  ASSERT_EQ(Top(), "LocationsPopup");
  LocationsPopup& popup = *UI().locationsPopup;
  const std::string levels = std::to_string(Config().MainLevelsCount());
  EXPECT_EQ(popup.GetLocationCardView(0)->levelCounterText->text, "2/" + levels);
  Node& locked = popup.GetLocationCardView(1)->GetNode();
  const Text* counter = locked.Find("Levels")->GetComponent<Text>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->text.find('/'), std::string::npos) << "a locked salon shows the current one's progress: " << counter->text;
}

}  // namespace
}  // namespace pawlish
