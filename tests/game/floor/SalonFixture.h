/*
 * Gives floor tests a wired level they can fill with places and run by frames. The constructor
 * builds the level switched off and connects assistant, hands, navigation and sound recording. A
 * test then adds places with Point and Station, and Open turns the stored link names into
 * connections, switches the level on and starts play, so it comes after the last place. Later
 * steps run through Frames or WalkUntilIdle, and small readers return queues, badges and sounds as
 * plain values to compare.
 */
#pragma once
// A small salon on a Game: path points and stations under one container, the walk graph, a level
// in play, and the assistant with two hands, their displays and a figure that records what it
// is asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "engine/scene/Text.h"
#include "game/floor/AssistantController.h"
#include "game/floor/AssistantFigure.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/InventoryController.h"
#include "game/floor/NavigationSystem.h"
#include "game/floor/TimerView.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/base/AudioService.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"

namespace pawlish {

// Draws nothing: it keeps the last state, facing and sorting order, and lists of the hand and
// speed calls, so a test can see both the result and how many calls led to it.
class FakeAssistantFigure : public Component, public AssistantFigure {
 public:
  void Setup() override { ++setups; }
  AssistantStates CurrentState() const override { return state; }
  void UpdateHandsStatus(bool left, bool right) override { hands.push_back({left, right}); }
  void Run() override { state = AssistantStates::RUNNING; }
  void Idle(bool) override { state = AssistantStates::IDLE; }
  void SetSpeed(float speed) override { speeds.push_back(speed); }
  void TurnInDirection(Vec2 direction) override { facing = direction; }
  void SetSortingOrder(int order) override { sortingOrder = order; }
  // The callback is stored and not run: the emotion lasts until the test calls emotionEnd itself.
  // A second Win or Lose replaces the stored one.
  void Win(std::function<void()> actionAfter) override {
    state = AssistantStates::EMOTION;
    emotionEnd = std::move(actionAfter);
  }
  void Lose(std::function<void()> actionAfter) override { Win(std::move(actionAfter)); }

  AssistantStates state = AssistantStates::IDLE;
  int setups = 0;
  std::vector<std::pair<bool, bool>> hands;
  std::vector<float> speeds;
  Vec2 facing;
  int sortingOrder = -1;
  std::function<void()> emotionEnd;
};

// A station that counts the assistant's visits.
class CountingStation : public InteractableNode {
 public:
  void InteractionLogic(AssistantController&) override { ++visits; }
  void Clear() override {}
  int visits = 0;
};

class SalonFixture : public FloorFixture {
 protected:
  SalonFixture() {
    // Off while the parts are being connected; Open switches it on once points, links and spawn
    // are in place.
    levelNode.SetActive(false);
    level = &levelNode.AddComponent<LevelManager>();
    Node& assistantNode = levelNode.AddChild("Assistant");
    assistant = &assistantNode.AddComponent<AssistantController>();
    figure = &assistantNode.AddComponent<FakeAssistantFigure>();
    navigation = &levelNode.AddChild("Navigation").AddComponent<NavigationSystem>();
    // The same node also serves as the level's container of stations, so a Station is found both
    // as a path point and as something to interact with.
    navigation->levelPathPointsContainer = salon;
    hands = &assistantNode.AddChild("Hands").AddComponent<InventoryController>();
    // The order matters: the first slot added becomes hand 0, the left one, which pick-ups fill
    // first.
    for (const char* name : {"LeftHand", "RightHand"}) {
      Slot& slot = hands->GetNode().AddChild(name).AddComponent<Slot>();
      slot.playAnimalAnimations = false;
      Node& display = Root().AddChild(std::string(name) + "View");
      InventorySlotView& view = display.AddComponent<InventorySlotView>();
      view.cross = &display.AddChild("Cross");
      view.itemView = &display.AddChild("Item").AddComponent<Image>();
      view.animalView = &display.AddChild("Pet");
      view.emptyHandView = &display.AddChild("EmptyHand");
      hands->AddSlot(slot, &view);
    }
    assistant->inventory = hands;
    assistant->navigationSystem = navigation;
    level->assistantController = assistant;
    level->interactableNodesContainer = salon;
    GameManager::Instance().SetLevelManager(level);
    UIManager::Instance();  // the screens' audio manager plays the stations' sounds
    game.Audio()->onSoundPlayed.Subscribe([this](SoundKey key) { sounds.push_back(key); });
  }

  // Links are kept as names, so they may point to places added later.
  PathPoint& Point(const std::string& name, Vec2 position, std::vector<std::string> links = {}) {
    Node& node = salon.AddChild(name);
    node.SetPosition(position);
    PathPoint& point = node.AddComponent<PathPoint>();
    Register(name, point, std::move(links));
    return point;
  }
  template <class T = CountingStation>
  T& Station(const std::string& name, Vec2 position, std::vector<std::string> links = {},
             InteractableTag tag = InteractableTag::RECEPTION, bool withTimerView = true) {
    Node& node = salon.AddChild(name);
    node.SetPosition(position);
    // The station is itself a path point: it is registered under its name and can be linked,
    // walked to or used as spawn.
    T& station = node.template AddComponent<T>();
    station.interactableTag = tag;
    Node& badge = node.AddChild("Badge");
    auto& marker = badge.AddComponent<NavigationMarkerView>();
    // The container is a child of its own, so the badge can be hidden while the node with the
    // marker stays active; Badge() reads this switch.
    marker.markerContainer = &badge.AddChild("Container");
    marker.markerText = &marker.markerContainer->template AddComponent<Text>();
    station.markerView = marker;
    if (withTimerView) {
      station.timer = &node.AddChild("Timer").template AddComponent<TimerView>();
      station.timer->Show(station.Process(), TimerDirection::INCREASING);
    }
    Register(name, station, std::move(links));
    return station;
  }
  // Links by name once everything exists, then the level is set up and playing at `spawn`.
  void Open(const std::string& spawn) {
    // at() throws on an unknown name, so a mistyped link fails the test here. Links are appended,
    // so a second Open would list them twice.
    for (auto& [name, links] : links_)
      for (const auto& to : links) points_.at(name)->connectedPoints.emplace_back(points_.at(to));
    assistant->spawnPoint = points_.at(spawn);
    levelNode.SetActive(true);
    level->FillInteractableNodes();
    assistant->Setup(false);
    level->maxTime = 1.0e6f;  // the level clock never runs out here
    level->isPlaying = true;
    Frames(1);  // components start: the figure follows the hands from here on
  }
  PathPoint& At(const std::string& name) { return *points_.at(name); }
  std::string Badge(InteractableNode& station) {
    auto& marker = *station.markerView;
    return marker.markerContainer->ActiveSelf() ? marker.markerText->text : "hidden";
  }
  std::vector<std::string> Queue() const {
    std::vector<std::string> names;
    for (const auto& station : assistant->interactionQueue) names.push_back(station->GetNode().Name());
    return names;
  }
  std::vector<std::string> Walk() const {
    std::vector<std::string> names;
    for (const auto& point : assistant->visitQueue) names.push_back(point->GetNode().Name());
    return names;
  }
  // Frames until the assistant stands still with nothing queued (or a limit is hit).
  int WalkUntilIdle(int limit = 2000) {
    int frames = 0;
    // Standing still is not enough: the assistant may pause at one station with others queued. The
    // limit keeps a stuck walk from hanging the test, so a result equal to it can mean that the
    // walk did not end.
    while ((assistant->moving || !assistant->interactionQueue.empty()) && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  std::vector<SoundKey>& Sounds() { return sounds; }
  int Count(SoundKey key) { return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), key)); }
  GameData& Config() { return GameDataManager::Instance().gameData; }
  PlayerData& Player() { return PlayerData::Instance(); }
  // No range check: the index must be 0 or 1.
  Slot& Hand(int index) { return *hands->slots[static_cast<size_t>(index)]; }
  InventorySlotView& HandView(int index) { return *hands->slotViews[static_cast<size_t>(index)]; }

  // Members are built in this order, so levelNode must stand before salon, which is made under it.
  Node& levelNode = Root().AddChild("Level");
  Node& salon = levelNode.AddChild("Salon");
  LevelManager* level = nullptr;
  AssistantController* assistant = nullptr;
  FakeAssistantFigure* figure = nullptr;
  NavigationSystem* navigation = nullptr;
  InventoryController* hands = nullptr;
  std::vector<SoundKey> sounds;  // every effect played by key, in order

 private:
  // Adding a name twice makes the later place the one that links, spawn and At() find; the earlier
  // node still stands in the salon.
  void Register(const std::string& name, PathPoint& point, std::vector<std::string> links) {
    points_[name] = &point;
    links_[name] = std::move(links);
  }
  std::map<std::string, PathPoint*> points_;
  std::map<std::string, std::vector<std::string>> links_;
};

}  // namespace pawlish
