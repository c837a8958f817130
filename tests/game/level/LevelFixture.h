#pragma once
// A Game with fake services and a fake clock, and a salon of a few stations under a container:
// two reception counters, a bath, a grooming table and a recording item shelf.  The level's
// configuration uses the default revenues, five lives and a level list the test fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeRemoteConfig.h"
#include "game/base/Game.h"
#include "game/floor/AssistantController.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/ServiceNode.h"
#include "game/flow/LevelFlow.h"
#include "game/level/GameManager.h"
#include "game/ui/GoalsView.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/PowerupView.h"
#include "game/level/VisitorController.h"
#include "game/ui/VisitorsCounter.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/presentation/AnimalSoundController.h"
#include "game/base/AudioService.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"

namespace pawlish {

// A station that records the level's hooks in order.
class RecordingStation : public InteractableNode {
 public:
  void InteractionLogic(AssistantController&) override { ++interactions; }
  void OnLevelStart() override { calls.push_back("OnLevelStart"); }
  void OnLevelWin() override { calls.push_back("OnLevelWin"); }
  void Setup(bool boostedTime) override {
    InteractableNode::Setup(boostedTime);
    calls.push_back(boostedTime ? "Setup(boosted)" : "Setup");
  }
  void Clear() override { calls.push_back("Clear"); }

  std::vector<std::string> calls;
  int interactions = 0;
};

class LevelFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 16.0f;  // exact in binary, so clock values are exact
  static constexpr int MAX_LIVES = 5;

  LevelFixture() : game(Options()) {
    Log::SetEchoToStderr(false);
    game.Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>());
    analytics = static_cast<FakeAnalytics*>(&game.Emplace<Analytics>(std::make_unique<FakeAnalytics>()));

    GameData& config = Config();
    const GameData defaults;
    config.revenuePerLike = defaults.revenuePerLike;
    config.revenuePerSmile = defaults.revenuePerSmile;
    config.revenuePerAdditionalLevelGoal = defaults.revenuePerAdditionalLevelGoal;
    config.tutorialServiceSpeedUpCoefficient = defaults.tutorialServiceSpeedUpCoefficient;
    config.maxLives = MAX_LIVES;
    config.loopedLevelsSet.levelsOrder.clear();
    UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 3}));
    BuildSalon();
    UI().onScreenRequested.Subscribe([this](const std::string& screen) { screenRequests.push_back(screen); });
    game.Audio()->onSoundPlayed.Subscribe([this](SoundKey key) { sounds.push_back(key); });
    LevelFlow::Install(game, Manager(), UI());
  }

  void SetUp() override {
    Log::Clear();
  }
  void TearDown() override {
  }

  static GameOptions Options() {
    GameOptions options;
    options.seed = 7;
    options.clock = std::make_shared<FakeDeviceClock>(DateTime::FromCivil(2026, 3, 14, 10, 0, 0));
    return options;
  }

  // Three visitors at 0, 10 and 20 s, each with its own kind and lists.
  static LevelData MakeLevel(LevelGoalData mainGoal, std::vector<LevelGoalData> additionalGoals = {},
                             float timeLimit = 120.0f) {
    LevelData level;
    level.mainGoal = mainGoal;
    level.additionalGoals = std::move(additionalGoals);
    level.timeLimit = timeLimit;
    level.secondChanceTime = 60.0f;
    const VisitorType kinds[] = {VisitorType::Barry, VisitorType::Lizy, VisitorType::Nolan};
    for (int i = 0; i < 3; ++i) {
      VisitorEntity visitor;
      visitor.visitorType = kinds[i];
      visitor.appearTime = 10.0f * static_cast<float>(i);
      visitor.services->push_back(static_cast<ServiceType>(i));
      visitor.items->push_back(static_cast<ItemType>(i));
      level.visitors.push_back(visitor);
    }
    return level;
  }

  // Every level index of the main set plays `level`.
  void UseLevel(const LevelData& level) { Config().mainLevelsSet.levelsOrder.assign(4, level); }

  // The road of a level as the screens drive it.
  void Play(int levelIndex = 0) {
    Player().SetCurrentLevelIndex(levelIndex);
    Manager().SetupLevel();
    Manager().StartLevel();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Tick(DT);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f)); }
  // Past the end of the assistant's win or lose emotion.
  void FinishEmotion() { Seconds(AssistantController::EMOTION_SECONDS + 2 * DT); }

  GameData& Config() { return GameDataManager::Instance().gameData; }
  PlayerData& Player() { return PlayerData::Instance(); }
  GameManager& Manager() { return GameManager::Instance(); }
  UIManager& UI() { return UIManager::Instance(); }
  std::vector<SoundKey>& Sounds() { return sounds; }
  int Count(SoundKey key) { return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), key)); }
  int LogCount(const std::string& text) {
    const auto texts = Log::Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }

  Game game;
  FakeAnalytics* analytics = nullptr;
  Node* levelNode = nullptr;
  Node* stations = nullptr;
  LevelManager* level = nullptr;
  AssistantController* assistant = nullptr;
  ReceptionController* reception = nullptr;
  AnimalSoundController* petSounds = nullptr;
  ReceptionCounterNode* counterA = nullptr;
  ReceptionCounterNode* counterB = nullptr;
  ServiceNode* bath = nullptr;
  ServiceNode* grooming = nullptr;
  RecordingStation* shelf = nullptr;
  std::vector<SoundKey> sounds;              // every effect played by key, in order
  std::vector<std::string> screenRequests;  // every level-end or in-level screen asked for

 private:
  void BuildSalon() {
    // Built inactive, as a scene loads: the references are set before the level wires itself.
    levelNode = &game.GetScene().Root().AddChild("Level");
    levelNode->SetActive(false);
    level = &levelNode->AddComponent<LevelManager>();
    assistant = &levelNode->AddChild("Assistant").AddComponent<AssistantController>();
    reception = &levelNode->AddChild("Reception").AddComponent<ReceptionController>();
    petSounds = &levelNode->AddChild("AnimalSounds").AddComponent<AnimalSoundController>();
    stations = &levelNode->AddChild("Stations");
    counterA = &stations->AddChild("ReceptionA").AddComponent<ReceptionCounterNode>();
    counterB = &stations->AddChild("ReceptionB").AddComponent<ReceptionCounterNode>();
    counterA->EnsurePlaces();
    counterB->EnsurePlaces();
    bath = &AddStation<ServiceNode>("Bath1", InteractableTag::BATH1);
    bath->serviceType = ServiceType::BATH;
    grooming = &AddStation<ServiceNode>("Grooming1", InteractableTag::GROOMING1);
    grooming->serviceType = ServiceType::GROOMING1;
    shelf = &AddStation<RecordingStation>("Shelf3", InteractableTag::ITEM_3);

    level->assistantController = assistant;
    level->receptionController = reception;
    petSounds->Follow(*level);
    level->interactableNodesContainer = stations;
    level->FillInteractableNodes();
    level->serviceNodes = {bath, grooming};
    reception->receptionCounters = {counterA, counterB};
    levelNode->SetActive(true);
  }
  template <class T>
  T& AddStation(const char* name, InteractableTag tag) {
    T& station = stations->AddChild(name).AddComponent<T>();
    station.interactableTag = tag;
    return station;
  }
};

}  // namespace pawlish
