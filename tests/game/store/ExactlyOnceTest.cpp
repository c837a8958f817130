// Every charged purchase is granted exactly once, whatever happens between the charge and the
// acknowledgement; nothing that was not charged is ever granted.  The crashes are real: a child
// process buys and is killed with SIGKILL at the moment under test, and the next start on the
// same data folder must settle the account.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "game/store/StoreFixture.h"

namespace pawlish {
namespace {

class ExactlyOnceTest : public StoreGame {
 protected:
  void SetUp() override {
    StoreGame::SetUp();
    InstallSandbox();
    GameManager::Instance();
    Pump();
    ASSERT_TRUE(IAPManager::Instance().Initialized());
  }
  // Up to the sheet, then the player's answer.
  void Buy(const std::string& id, SandboxStore::SheetChoice choice) {
    IAPManager::Instance().BuyThisProduct(id);
    Pump();
    ASSERT_TRUE(sandbox->CurrentSheet().has_value());
    EXPECT_EQ(sandbox->CurrentSheet()->productId, id);
    ASSERT_TRUE(sandbox->Answer(choice));
    Pump();
  }
};

TEST_F(ExactlyOnceTest, ABoughtProductIsGrantedOnceAndAcknowledged) {
  Buy("gems_bag", SandboxStore::SheetChoice::Buy);
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(States(), std::vector<std::string>{"acknowledged"});
  RestartWithSandbox();
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(States(), std::vector<std::string>{"acknowledged"});
}

TEST_F(ExactlyOnceTest, CancelledOrDeclinedPurchasesGrantNothingAndLeaveNothingPending) {
  const std::pair<SandboxStore::SheetChoice, const char*> cases[] = {
      {SandboxStore::SheetChoice::Cancel, "Purchase failed: UserCancelled"},
      {SandboxStore::SheetChoice::Decline, "Purchase failed: PaymentDeclined"},
  };
  for (const auto& [choice, line] : cases) {
    SCOPED_TRACE(line);
    Log::Clear();
    Buy("gems_bag", choice);
    EXPECT_TRUE(Log::Contains(line));
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(States().empty());
    EXPECT_FALSE(sandbox->CurrentSheet());
  }
  RestartWithSandbox();
  EXPECT_EQ(Gems(), 0);
}

TEST_F(ExactlyOnceTest, AStoreThatFailsTwiceToStartStillSellsOnceItDoes) {
  Restart();
  Configure();
  InstallSandbox(/*failFirst=*/2);
  GameManager::Instance();
  for (int frame = 0; frame < 200 && !IAPManager::Instance().Initialized(); ++frame) {
    sandbox->Settle();
    CurrentGame().Tick(0.05f);
  }
  ASSERT_TRUE(IAPManager::Instance().Initialized());
  int failures = 0;
  for (const std::string& text : Log::Texts()) failures += text == "Init failed: PurchasingUnavailable";
  EXPECT_EQ(failures, 2);
  Buy("gems_handful", SandboxStore::SheetChoice::Buy);
  EXPECT_EQ(Gems(), 20);
}

TEST_F(ExactlyOnceTest, ASecondSheetWhileOneIsUpIsRefused) {
  IAPManager::Instance().BuyThisProduct("gems_bag");
  Pump();
  IAPManager::Instance().BuyThisProduct("gems_handful");
  Pump();
  EXPECT_TRUE(Log::Contains("Purchase failed: ExistingPurchasePending"));
  EXPECT_EQ(sandbox->CurrentSheet()->productId, "gems_bag");
}

class ExactlyOnceFakeTest : public StoreGame {};

TEST_F(ExactlyOnceFakeTest, TheSameTransactionDeliveredTwiceIsGrantedOnceAndAcknowledgedBothTimes) {
  FakePurchaseService& store = InstallFake();
  GameManager::Instance();
  store.Initialized({{"gems_bag", "USD", 4.99, "$4.99"}});
  store.Purchased({"gems_bag", "t-1"});
  store.Purchased({"gems_bag", "t-1"});
  CurrentGame().Queue().Drain();
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(store.acknowledged, (std::vector<std::string>{"t-1", "t-1"}));
  // And after a restart, from the save alone.
  Restart();
  Configure();
  FakePurchaseService& again = InstallFake();
  GameManager::Instance();
  again.Initialized({{"gems_bag", "USD", 4.99, "$4.99"}});
  again.Purchased({"gems_bag", "t-1"});
  CurrentGame().Queue().Drain();
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(again.acknowledged, std::vector<std::string>{"t-1"});
}

// A store that stops the process at one moment of a purchase: the child signals on a pipe and
// waits there to be killed.
enum class KillPoint { AfterCharge, AfterGrant };

class StoppingStore : public PurchaseService {
 public:
  StoppingStore(std::unique_ptr<SandboxStore> inner, KillPoint point, int signalFd)
      : inner_(std::move(inner)), point_(point), fd_(signalFd) {}
  SandboxStore& Inner() { return *inner_; }
  void Initialize(std::vector<std::string> ids, PurchaseListener listener) override {
    auto purchased = listener.onPurchased;
    listener.onPurchased = [this, purchased](StorePurchase p) {
      // On the store's thread: the charge is in the ledger, the game has not heard of it.
      if (point_ == KillPoint::AfterCharge) Stop();
      purchased(std::move(p));
    };
    inner_->Initialize(std::move(ids), std::move(listener));
  }
  void Purchase(const std::string& id) override { inner_->Purchase(id); }
  void Acknowledge(const std::string& id) override {
    // The grant is on disk; the store has not been told.
    if (point_ == KillPoint::AfterGrant) Stop();
    inner_->Acknowledge(id);
  }

 private:
  void Stop() {
    const char byte = 'k';
    (void)!::write(fd_, &byte, 1);
    for (;;) ::pause();
  }
  std::unique_ptr<SandboxStore> inner_;
  KillPoint point_;
  int fd_;
};

class KilledPurchaseTest : public StoreGame, public ::testing::WithParamInterface<KillPoint> {
 protected:
  // In a child: a fresh game on this folder buys the bag of gems and is killed at the point.
  void BuyInAChildAndKillIt(KillPoint point) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      ::alarm(30);  // never outlives a broken parent
      GameOptions gameOptions;
      gameOptions.dataDir = PrefsFile().parent_path();
      gameOptions.clock = clock;
      Game game(gameOptions);
      Configure();
      SandboxStoreOptions options;
      options.ledgerFile = Ledger();
      options.catalogue = TestCatalogue();
      auto& store = static_cast<StoppingStore&>(game.Emplace<PurchaseService>(
          std::make_unique<StoppingStore>(std::make_unique<SandboxStore>(std::move(options)), point, pipeFds[1])));
      GameManager::Instance();
      for (int i = 0; i < 50 && !IAPManager::Instance().Initialized(); ++i) {
        store.Inner().Settle();
        game.Queue().Drain();
      }
      IAPManager::Instance().BuyThisProduct("gems_bag");
      store.Inner().Settle();
      store.Inner().Answer(SandboxStore::SheetChoice::Buy);
      for (;;) {
        game.Queue().Drain();
        ::usleep(1000);
      }
    }
    ::close(pipeFds[1]);
    char byte = 0;
    const bool stopped = ::read(pipeFds[0], &byte, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(stopped) << "the child never reached the point";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
};

TEST_P(KilledPurchaseTest, APurchaseKilledMidwayIsGrantedOnceAtTheNextStart) {
  int pending = 0;
  // The test's own game is stopped while the child plays on the same folder.
  Restart([&] {
    BuyInAChildAndKillIt(GetParam());
    PrefStore ledger(Ledger());
    ASSERT_TRUE(ledger.Load());
    for (const std::string& key : ledger.Keys())
      pending += ledger.GetString(key).find("\"pending\"") != std::string::npos;
  });
  EXPECT_EQ(pending, 1);
  // Killed before the grant: nothing yet.  After it: the grant was on disk before the kill.
  EXPECT_EQ(Gems(), GetParam() == KillPoint::AfterCharge ? 0 : 150);

  Configure();
  InstallSandbox();
  GameManager::Instance();
  Pump();
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(States(), std::vector<std::string>{"acknowledged"});
  RestartWithSandbox();
  EXPECT_EQ(Gems(), 150);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledPurchaseTest, ::testing::Values(KillPoint::AfterCharge, KillPoint::AfterGrant),
                         [](const auto& info) {
                           return std::string(info.param == KillPoint::AfterCharge ? "AfterTheChargeBeforeTheGrant"
                                                                                   : "AfterTheGrantBeforeTheAck");
                         });

}  // namespace
}  // namespace pawlish
