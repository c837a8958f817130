/*
 * Checks how tutorial lessons are chosen, read from JSON, shown, advanced and saved. The first
 * tests work on plain data: conditions against a situation, then whole blocks. The others run a
 * LessonGame, moved on with Play, Seconds and Tap, and often raise the level's or a node's event
 * by hand to end a step. A step becomes current before its panel shows: the first one in a level
 * appears after half a second, a later one 0.15 s after its predecessor ended. The tests therefore
 * let 0.6 s or at least 0.2 s pass before they expect a panel.
 */
#include "game/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include "game/floor/AssistantController.h"
#include "game/floor/InventoryController.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/ShopNode.h"
#include "game/level/ReceptionController.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/ui/UIManager.h"
#include "tests/game/tutorial/TutorialTestSupport.h"

namespace pawlish {
namespace {

using namespace testing_tutorial;
using End = TutorialStepEndAction;
using Start = TutorialStepStartAction;

// The value stays text for every kind, because CheckCondition does the parsing. That is what lets
// the table below hold "three" and "yes".
Condition Cond(ConditionType type, const char* value) { return {type, value}; }

TEST(TutorialConditionTest, EachKindHoldsExactlyInItsSituation) {
  // Both situations are at level 3, so Level and PreLevel differ only by whether the level is
  // running. The upgrades and level-start popups are open in the second one only; the locations
  // popup is closed in both.
  TutorialSituation playingThree{3, true, false, false, false};
  TutorialSituation menuThree{3, false, true, true, false};
  // A value that cannot be read holds nowhere; it does not fall back to false. If "yes" were taken
  // as false, its row would hold while playing, when the upgrades popup is closed.
  const struct {
    Condition condition;
    bool playing, menu;
  } cases[] = {
      {Cond(ConditionType::Level, "3"), true, false},
      {Cond(ConditionType::Level, "2"), false, false},
      {Cond(ConditionType::PreLevel, "3"), false, true},
      {Cond(ConditionType::UpgradesPopupOpen, "True"), false, true},
      {Cond(ConditionType::UpgradesPopupOpen, "false"), true, false},
      {Cond(ConditionType::LevelInitPopupOpen, "True"), false, true},
      {Cond(ConditionType::LocationsPopupOpen, "False"), true, true},
      {Cond(ConditionType::Level, "three"), false, false},      // not a number
      {Cond(ConditionType::UpgradesPopupOpen, "yes"), false, false},  // not a bool
      {Cond(static_cast<ConditionType>(9), "3"), false, false},  // no such kind
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.condition.CheckCondition(playingThree), c.playing) << ToString(c.condition.conditionType) << " " << c.condition.requiredValue;
    EXPECT_EQ(c.condition.CheckCondition(menuThree), c.menu) << ToString(c.condition.conditionType) << " " << c.condition.requiredValue;
  }
}

// The order of the blocks decides when several would do. Block "a" is passed over in the menu
// because Level needs a running level; "b" and "c" have no conditions and hold anywhere. In the
// last check "a" and "b" both hold, and "a" wins by coming first.
TEST(TutorialDataTest, TheFirstUncompletedBlockWhoseConditionsHoldIsChosen) {
  TutorialData data;
  data.tutorialBlocks = {Block("a", {Cond(ConditionType::Level, "1")}, {Step(End::ScreenClicked)}),
                         Block("b", {}, {Step(End::ScreenClicked)}),
                         Block("c", {}, {Step(End::ScreenClicked)})};
  const TutorialSituation menu{1, false};
  auto none = [](const std::string&) { return false; };
  auto bDone = [](const std::string& id) { return id == "b"; };
  EXPECT_EQ(data.TryGetTutorialBlock(menu, none)->tutorialBlockID, "b");
  EXPECT_EQ(data.TryGetTutorialBlock(menu, bDone)->tutorialBlockID, "c");
  EXPECT_EQ(data.TryGetTutorialBlock({1, true}, none)->tutorialBlockID, "a");
}

// One faulty step or target drops its whole lesson, but not the lessons around it.
TEST(TutorialDataTest, ABrokenLessonIsLeftOutAndTheOthersStay) {
  // Enum fields may be given as a number or a name: the good lesson uses 5 for OrderComplete and
  // "VisitorCame" as text. The other four each have a single fault: an unknown action name, a
  // target number that does not exist, an empty id and an empty step list.
  const Json document = Json::parse(R"({"tutorialBlocks":[
    {"tutorialBlockID":"good","blockConditions":[{"conditionType":"Level","requiredValue":"1"}],
     "tutorialSteps":[{"tutorialStepEndAction":5,"tutorialStepStartAction":"VisitorCame",
                       "spotlightDatas":[{"objectToSpotlight":"Bath","spotlightRectSize":[300,200],"spotlightOffset":[10,-20]}]}]},
    {"tutorialBlockID":"badName","tutorialSteps":[{"tutorialStepEndAction":"TapTheMoon"}]},
    {"tutorialBlockID":"badTarget","tutorialSteps":[{"tutorialStepEndAction":0,"spotlightDatas":[{"objectToSpotlight":31}]}]},
    {"tutorialBlockID":"","tutorialSteps":[{"tutorialStepEndAction":0}]},
    {"tutorialBlockID":"noSteps","tutorialSteps":[]}]})");
  Log::SetEchoToStderr(false);
  // Errors are expected here and counted below, so the log has to start empty.
  Log::Clear();
  const TutorialData data = TutorialData::Parse(document);
  ASSERT_EQ(data.tutorialBlocks.size(), 1u);
  const TutorialStep& step = data.tutorialBlocks[0].tutorialSteps[0];
  EXPECT_EQ(step.tutorialStepEndAction, End::OrderComplete);
  EXPECT_EQ(step.tutorialStepStartAction, Start::VisitorCame);
  ASSERT_EQ(step.spotlightDatas.size(), 1u);
  EXPECT_EQ(step.spotlightDatas[0].objectToSpotlight, SpotlightableObject::Bath);
  EXPECT_EQ(step.spotlightDatas[0].spotlightOffset.y, -20.f);
  int errors = 0;
  for (const auto& line : Log::Lines())
    if (line.text.find("tutorial.json") != std::string::npos && line.text.find("left out") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 4);
}

// The block is taken as soon as the level starts, and the level clock is frozen from that moment,
// not from the first panel.
TEST(TutorialManagerTest, ALevelBlockStartsWithItsLevelAndHoldsTheClockUntilItEnds) {
  LessonGame game({Block("three", {Cond(ConditionType::Level, "3")}, {Step(End::ScreenClicked), Step(End::ScreenClicked)})});
  game.Play(1);
  game.Seconds(1);
  EXPECT_EQ(game.manager->currentTutorialBlock, nullptr) << "level index 1 is level 2";
  EXPECT_GT(game.Level().currentTime, 0.5f);
  game.Level().Quit();

  game.Play(2);
  ASSERT_NE(game.manager->currentTutorialBlock, nullptr);
  EXPECT_TRUE(TutorialFlags::StepActive());
  EXPECT_TRUE(game.Level().timerFrozen);
  // Half a second to the first step, on engine time: the pause does not hold it.
  Game::Current().SetPaused(true);
  // The checks at 0.4 s and 0.6 s enclose the half second, and both are made while the game is
  // paused.
  game.Seconds(0.4f);
  EXPECT_FALSE(game.Shown());
  game.Seconds(0.2f);
  EXPECT_TRUE(game.Shown());
  Game::Current().SetPaused(false);
  // The pause is over, so only the lesson's own freeze can keep the level clock at exactly 0 for
  // these two seconds.
  game.Seconds(2);
  EXPECT_EQ(game.Level().currentTime, 0.f);
  game.Tap();
  // The second step needs 0.15 s to show; after that a tap can end it. No time passes between that
  // tap and the checks, so the last step's end must complete the block and release the clock at
  // once.
  game.Seconds(0.3f);
  game.Tap();
  EXPECT_EQ(game.manager->currentTutorialBlock, nullptr);
  EXPECT_FALSE(game.Level().timerFrozen);
  EXPECT_TRUE(PlayerData::Instance().TutorialBlockCompleted("three"));
  game.Seconds(1);
  EXPECT_GT(game.Level().currentTime, 0.5f);
}

// The panel goes with the step that ended; the next one shows its own 0.15 s later.
TEST(TutorialManagerTest, AStepThatEndsTakesItsSpotlightsAlongAtOnce) {
  // Both steps point at the bath. An empty ShownSpots between them thus proves that the old spot
  // was taken away and not simply kept for the next step.
  const SpotlightData bath{{300, 260}, {}, SpotlightableObject::Bath};
  LessonGame game({Block("gone", {Cond(ConditionType::Level, "1")},
                         {Step(End::ScreenClicked, Start::None, {bath}), Step(End::StartBath_1, Start::None, {bath})})});
  game.Play(0);
  game.Seconds(0.6f);
  ASSERT_TRUE(game.Shown());
  ASSERT_EQ(game.Panel().ShownSpots().size(), 1u);
  game.Tap();
  EXPECT_FALSE(TutorialFlags::PanelShowing());
  EXPECT_FALSE(game.Panel().mainSpotlighter->GetNode().ActiveSelf());
  EXPECT_TRUE(game.Panel().ShownSpots().empty());
  EXPECT_TRUE(TutorialFlags::StepActive()) << "the lesson itself goes on";
  // Two waits of 0.1 s enclose the 0.15 s delay: nothing shows after the first, and the second
  // step shows after the other.
  game.Seconds(0.1f);
  EXPECT_FALSE(TutorialFlags::PanelShowing());
  game.Seconds(0.1f);
  EXPECT_TRUE(game.Shown());
  EXPECT_EQ(game.Step(), 1);
  EXPECT_TRUE(game.Panel().handPointer->ActiveSelf());
}

TEST(TutorialManagerTest, ALossResetsTheLessonAndTheNextAttemptStartsAtItsFirstStep) {
  LessonGame game({Block("one", {Cond(ConditionType::Level, "1")},
                         {Step(End::ScreenClicked), Step(End::ScreenClicked), Step(End::ScreenClicked)})});
  game.Play(0);
  game.Seconds(0.6f);
  game.Tap();
  game.Seconds(0.3f);
  ASSERT_EQ(game.Step(), 1);
  ASSERT_TRUE(UIManager::Instance().InputBlocked());
  // The event is raised by hand, so the level is still loaded afterwards and has to be unloaded
  // before the next Play.
  game.Level().onLose();
  EXPECT_EQ(game.manager->currentTutorialBlock, nullptr);
  // Step gives -1 when no lesson is running.
  EXPECT_EQ(game.Step(), -1);
  EXPECT_FALSE(TutorialFlags::StepActive());
  EXPECT_FALSE(TutorialFlags::PanelShowing());
  // A loss must give back everything the lesson held, the frozen clock and the blocked input
  // included, and must not mark the lesson as completed. Otherwise the next attempt would start
  // stuck or without its lesson.
  EXPECT_FALSE(game.Level().timerFrozen);
  EXPECT_FALSE(UIManager::Instance().InputBlocked());
  EXPECT_FALSE(PlayerData::Instance().TutorialBlockCompleted("one"));
  game.Level().UnloadLevel();

  game.Play(0);
  game.Seconds(0.6f);
  EXPECT_EQ(game.Step(), 0);
  EXPECT_TRUE(game.Shown());
}

TEST(TutorialManagerTest, AFinalizerInTheMiddleSavesTheLessonWhichDoesNotComeBackAfterARestart) {
  // The last argument of the middle step makes it the finalizer. Completion is saved when that
  // step ends, although one more step follows.
  const std::vector<TutorialBlock> blocks{Block("mid", {Cond(ConditionType::Level, "1")},
                                                {Step(End::ScreenClicked), Step(End::ScreenClicked, Start::None, {}, true),
                                                 Step(End::ScreenClicked)})};
  // Only this text passes from the first game to the second. The inner block ends the first game
  // before the other is built, as a real restart would.
  std::string record;
  {
    LessonGame game(blocks);
    game.Play(0);
    game.Seconds(0.6f);
    game.Tap();
    game.Seconds(0.3f);
    game.Tap();
    game.Seconds(0.3f);
    EXPECT_EQ(game.Step(), 2) << "the later step still runs";
    EXPECT_TRUE(PlayerData::Instance().TutorialBlockCompleted("mid"));
    game.Level().onQuit();
    EXPECT_TRUE(PlayerData::Instance().TutorialBlockCompleted("mid")) << "a quit after the finalizer keeps it";
    game.Seconds(0.1f);
    // The record is read after the quit and a few more frames, so it also shows that quitting did
    // not undo the saved completion.
    record = Game::Current().Prefs().GetString("playerData");
  }
  LessonGame restarted(blocks, Teaching(record));
  restarted.Play(0);
  // One second is well past the half second a first step needs, so the missing panel is not merely
  // a late one.
  restarted.Seconds(1);
  EXPECT_EQ(restarted.manager->currentTutorialBlock, nullptr);
  EXPECT_FALSE(TutorialFlags::PanelShowing());
}

// The step asks for a visitor who has arrived or is already there. With one present it shows after
// the usual 0.15 s; with none it stays hidden until the arrival event, which shows it with no
// further delay.
TEST(TutorialManagerTest, AVisitorAlreadyAtACounterShowsTheStep0_15sLaterWithoutWaiting) {
  for (const bool present : {true, false}) {
    LessonGame game({Block("v", {Cond(ConditionType::Level, "1")},
                           {Step(End::ScreenClicked), Step(End::ScreenClicked, Start::VisitorCameOrIsOnReception)})});
    game.Play(0);
    ReceptionController& reception = *MainScene::Find(game.session.GetGame())->reception;
    game.Seconds(0.6f);
    // This is set before the tap that makes step 1 current, so that step finds the visitor already
    // waiting.
    reception.visitorsNearReception = present ? 1 : 0;
    game.Tap();
    EXPECT_EQ(game.Step(), 1);
    EXPECT_FALSE(game.Shown());
    game.Seconds(0.1f);
    EXPECT_FALSE(game.Shown()) << present;
    game.Seconds(0.1f);
    EXPECT_EQ(game.Shown(), present);
    if (!present) {
      reception.onVisitorReachedReception();
      EXPECT_TRUE(game.Shown()) << "the arrival shows it at once";
    }
  }
}

// Each of the first two steps cuts the bath's duration to a fifth, even though the second waits
// for the grooming table. A normal 10 s becomes 2 s and then 0.4 s. Taking the animal brings back
// 2 s, the value before the second cut, and not 10 s.
TEST(TutorialManagerTest, TwoSpeedUpsWithoutANormalisationLeaveTheOnceReducedDuration) {
  LessonGame game({Block("s", {Cond(ConditionType::Level, "3")},
                         {Step(End::StartBath_1), Step(End::StartGrooming_1), Step(End::GetAnimalAfterBath_1),
                          Step(End::ScreenClicked)})});
  game.Play(2);
  auto* bath = dynamic_cast<ServiceNode*>(game.Level().GetInteractableNodeWithTag(InteractableTag::BATH1));
  auto* table = dynamic_cast<ServiceNode*>(game.Level().GetInteractableNodeWithTag(FIRST_GROOMING_TABLE));
  ASSERT_TRUE(bath && table);
  // The normal duration has to be read now, because the first step shortens it when it shows.
  const float normal = bath->currentDuration;
  game.Seconds(0.6f);
  EXPECT_FLOAT_EQ(bath->currentDuration, normal * 0.2f);
  bath->onServiceStarted();
  game.Seconds(0.2f);
  EXPECT_FLOAT_EQ(bath->currentDuration, normal * 0.04f);
  table->onServiceStarted();
  game.Seconds(0.2f);
  // The animal may be taken only once its own step is current; raised earlier, the event would not
  // be the one that step waits for.
  ASSERT_EQ(game.Step(), 2);
  bath->onAnimalTaken();
  EXPECT_FLOAT_EQ(bath->currentDuration, normal * 0.2f);
}

TEST(TutorialManagerTest, TheBlockerIsUpExactlyOnTapStepsAndPickUpStepsEmptyTheHands) {
  LessonGame game({Block("h", {Cond(ConditionType::Level, "2")},
                         {Step(End::ScreenClicked), Step(End::GetItem_1), Step(End::ScreenClicked)})});
  game.Play(1);
  UIManager& ui = UIManager::Instance();
  game.Seconds(0.6f);
  EXPECT_TRUE(ui.InputBlocked());
  AssistantController& assistant = *MainScene::Find(game.session.GetGame())->assistant;
  // Move is called directly, so the assistant walks although the tap step blocks the player's
  // input. The four seconds cover the walk and the pick-up.
  assistant.Move(*game.Level().GetInteractableNodeWithTag(InteractableTag::ITEM_2));
  game.Seconds(4);
  ASSERT_FALSE(assistant.inventory->GetAll().empty()) << "the shelf gave a toy";
  game.Tap();
  game.Seconds(0.2f);
  EXPECT_FALSE(ui.InputBlocked());
  // The toy picked up during the first step is gone once the GetItem_1 step shows, so the player
  // starts that step with free hands.
  EXPECT_TRUE(assistant.inventory->GetAll().empty());
  // A repeated end event does not skip the next step.
  auto* shelf = game.Level().GetInteractableNodeWithTag(InteractableTag::ITEM_1);
  // The cast to a reference throws if the shelf is not a ShopNode, so a wrong node cannot pass
  // unnoticed.
  auto& picked = dynamic_cast<ShopNode&>(*shelf).onItemPicked;
  picked();
  picked();
  EXPECT_EQ(game.Step(), 2);
  game.Seconds(0.2f);
  EXPECT_TRUE(ui.InputBlocked());
  game.Tap();
  // The lesson's last step has ended, and the blocker goes with it at once, with no next step to
  // take it down.
  EXPECT_FALSE(ui.InputBlocked());
}

TEST(TutorialManagerTest, ALessonOfTheMainScreenIsDroppedWhenALevelStarts) {
  LessonGame game({Block("menu", {Cond(ConditionType::PreLevel, "2")}, {Step(End::UpgradeButtonClicked)})});
  // The index counts from 0 and the conditions from 1, so index 1 satisfies PreLevel "2".
  PlayerData::Instance().SetCurrentLevelIndex(1);
  game.manager->StartAppropriateTutorialBlock();
  game.Seconds(0.2f);
  ASSERT_TRUE(game.Shown());
  game.Play(1);
  EXPECT_EQ(game.manager->currentTutorialBlock, nullptr);
  EXPECT_FALSE(TutorialFlags::StepActive()) << "the level's visitors may come";
  // Dropped is not completed: the lesson stays open and can be chosen again on the main screen.
  EXPECT_FALSE(PlayerData::Instance().TutorialBlockCompleted("menu"));
}

}  // namespace
}  // namespace pawlish
