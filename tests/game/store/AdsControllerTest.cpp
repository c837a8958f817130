// The advert front's notifications and its one request in flight, on the game loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/FakeRewardedAds.h"
#include "engine/services/SandboxAdverts.h"
#include "game/progress/FakeClockGame.h"
#include "game/store/AdsController.h"

namespace pawlish {
namespace {

// `seen` mixes the notifications with the two callbacks of a request in one list, so comparing it
// checks their order across both kinds. Results handed to the game loop reach it only once Frame
// has run.
class AdsControllerTest : public FakeClockGame {
 protected:
  // Every notification and outcome, in order, as "show", "click", "available:1", "success", "fail".
  void Record() {
    AdsController& ads = AdsController::Instance();
    // The handles stay in the fixture, so the recording lasts for the whole test. Record is called
    // once per test; a second call would note every notification twice.
    subscriptions.push_back(ads.onRewardedVideoAvailable.Subscribe(
        [this](bool available) { seen.push_back(std::string("available:") + (available ? "1" : "0")); }));
    subscriptions.push_back(ads.onRewardedVideoShow.Subscribe([this] { seen.push_back("show"); }));
    subscriptions.push_back(ads.onRewardedVideoClick.Subscribe([this] { seen.push_back("click"); }));
  }
  void Request() {
    AdsController::ShowRewardedVideo([this] { seen.push_back("success"); }, [this] { seen.push_back("fail"); });
  }
  void Frame() { CurrentGame().Tick(1.f / 60.f); }

  std::vector<std::string> seen;
  std::vector<Subscription> subscriptions;
};

TEST_F(AdsControllerTest, AShowingAnnouncesItselfAndItsOutcomeAndTheCloseComeOnTheLoop) {
  auto& fake = static_cast<FakeRewardedAds&>(CurrentGame().Emplace<RewardedAds>(std::make_unique<FakeRewardedAds>()));
  fake.available = false;
  Record();
  fake.Load();
  EXPECT_TRUE(seen.empty()) << "handed to the game loop";
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"available:1"}));

  struct Case {
    bool watched;
    std::vector<std::string> expected;
  };
  // The runs differ only in the third entry, the outcome. The closing "available:1" must come
  // after it.
  const Case cases[] = {{true, {"show", "click", "success", "available:1"}}, {false, {"show", "click", "fail", "available:1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched);
    seen.clear();
    fake.watchedToTheEnd = c.watched;
    Request();
    Frame();
    EXPECT_EQ(seen, c.expected);
  }

  // None loaded: only the failure, at once, and nothing shown.
  seen.clear();
  fake.available = false;
  Request();
  EXPECT_EQ(seen, (std::vector<std::string>{"fail"}));
  Frame();
  // The two showings are those of the cases above; the refused request added none.
  EXPECT_EQ(fake.shown, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"fail"}));
}

TEST_F(AdsControllerTest, TheSandboxAdvertsLoadAndCloseReachTheNotification) {
  auto& adverts = static_cast<SandboxAdverts&>(CurrentGame().Emplace<RewardedAds>(std::make_unique<SandboxAdverts>(SandboxAdvertsOptions{})));
  Record();
  AdsController::IsRewardedVideoAvaliable();  // the front starts listening
  adverts.Settle();
  Frame();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "available:1");
  seen.clear();
  Request();
  // Both arrive inside Request, before any frame. The outcome has to wait for the close, the
  // settling and a frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "click"}));
  adverts.Close();  // early
  adverts.Settle();
  Frame();
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[2], "fail");
  // A match at position 0 makes this a prefix test. The value is left open here, because an
  // "available:0" may come before the final "available:1".
  EXPECT_EQ(seen[3].rfind("available:", 0), 0u);
  EXPECT_EQ(seen.back(), "available:1") << "the next advert has loaded";
}

}  // namespace
}  // namespace pawlish
