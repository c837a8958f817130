#pragma once
// The level fixture with a working reception: three counters in a row with their places, a
// spawn point and a door, the built-in visitor templates, the assistant's two hands, and prices
// that make payments easy to follow.
#include <initializer_list>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/floor/Animal.h"
#include "game/floor/InventoryController.h"
#include "game/floor/Item.h"
#include "game/floor/Slot.h"
#include "game/floor/TimerView.h"
#include "game/level/Order.h"
#include "game/level/VisitorController.h"
#include "game/level/VisitorQueueSlot.h"
#include "game/level/VisitorTemplates.h"
#include "game/presentation/CharacterFigures.h"
#include "game/presentation/FlyingAchievementsController.h"

namespace pawlish {

class ReceptionFixture : public LevelFixture {
 protected:
  ReceptionFixture() {
    counterC = &stations->AddChild("ReceptionC").AddComponent<ReceptionCounterNode>();
    counterC->EnsurePlaces();
    const ReceptionCounterNode* counters[] = {counterA, counterB, counterC};
    for (int k = 0; k < 3; ++k) {
      Node& counter = counters[k]->GetNode();
      counter.SetPosition({3.0f * static_cast<float>(k), 0.0f});
      counter.Find("SpawnPlace")->SetLocalPosition({0.0f, 2.0f});
    }
    // The hands exist before the level wires itself again, as in a loaded scene.
    Node& handsNode = assistant->GetNode().AddChild("Hands");
    hands = &handsNode.AddComponent<InventoryController>();
    for (const char* name : {"Left", "Right"}) hands->AddSlot(handsNode.AddChild(name).AddComponent<Slot>(), nullptr);
    assistant->inventory = hands;
    level->FillInteractableNodes();
    reception->receptionCounters = {counterA, counterB, counterC};
    reception->visitorContainer = &levelNode->AddChild("Visitors");
    Node& spawn = levelNode->AddChild("VisitorSpawnPoint");
    spawn.SetPosition({-4.0f, 2.0f});
    reception->visitorSpawnPoint = &spawn;
    Node& door = levelNode->AddChild("VisitorExit");
    door.SetPosition({-4.0f, 3.0f});
    reception->exitSlot = &door.AddComponent<VisitorQueueSlot>();
    VisitorTemplates::Install(Manager().spawnData, VisitorTemplates::Defaults(),
                              {AddVisitorFigure, AddAnimalUIFigure, FlyingAchievementsController::AddTo});

    GameData& config = Config();
    config.paymentCoefficients = {1.0f, 0.75f, 0.5f};
    config.petsRevenue = {{AnimalType::CAT1, 4}, {AnimalType::DOG1, 5}};
    config.servicePrices = {{ServiceType::BATH, 10}, {ServiceType::GROOMING1, 8}};
    config.groomingStyleUpgradesConfig.resize(1);
    config.groomingStyleUpgradesConfig[0].revenue = 4;
    config.petFoodUpgradesConfig.resize(1);
    config.petFoodUpgradesConfig[0].revenue = 3;
    config.toysUpgradesConfig.resize(1);
    config.toysUpgradesConfig[0].revenue = 2;
  }

  static VisitorEntity Visitor(float appearTime, std::vector<ItemType> items = {ItemType::ITEM_1},
                               AnimalType animal = AnimalType::None, std::vector<ServiceType> services = {}) {
    VisitorEntity visitor;
    visitor.appearTime = appearTime;
    visitor.animal = animal;
    *visitor.services = std::move(services);
    *visitor.items = std::move(items);
    return visitor;
  }
  // A level of these visitors, with `fromStart` of them at the counters at once.
  void PlayVisitors(std::vector<VisitorEntity> visitors, int fromStart = 0,
                    LevelGoalData mainGoal = {LevelEventType::SERVE_CLIENTS, 10}, int levelIndex = 0) {
    LevelData data = MakeLevel(mainGoal, {}, 300.0f);
    data.visitors = std::move(visitors);
    data.sectionsOccupiedFromStart = fromStart;
    Config().mainLevelsSet.levelsOrder.assign(static_cast<size_t>(levelIndex) + 1, data);
    Play(levelIndex);
  }
  // Frames until the visitor at `counter` has reached it.
  VisitorController& Arrived(ReceptionCounterNode& counter) {
    for (int i = 0; i < 400 && !(counter.Visitor() && counter.Visitor()->OnReception()); ++i) Frames(1);
    EXPECT_TRUE(counter.Visitor() && counter.Visitor()->OnReception()) << counter.GetNode().Name();
    return *counter.Visitor();
  }

  // Frames until the visitor has set off for the door, its emotion (of whatever length) over.
  void UntilWalkingOut(const VisitorController& visitor) {
    for (int i = 0; i < 400 && !visitor.WalkingOut(); ++i) Frames(1);
    EXPECT_TRUE(visitor.WalkingOut()) << visitor.ToString();
  }

  Animal& Pet(AnimalType kind, std::vector<ServiceType> applied) {
    Animal& pet = game.GetScene().Root().AddChild(std::string("pet ") + ToString(kind)).AddComponent<Animal>();
    pet.animalType = kind;
    pet.appliedServices = std::move(applied);
    return pet;
  }
  Item& MakeItem(ItemType type) {
    Item& item = game.GetScene().Root().AddChild(std::string("item ") + ToString(type)).AddComponent<Item>();
    item.itemType = type;
    return item;
  }
  // Into the hands, left first.
  void Hold(std::initializer_list<Carriable*> carriables) {
    for (Carriable* c : carriables) hands->InsertCarriable(*c);
  }
  // The assistant arrives at the counter with what it holds.
  void Deliver(ReceptionCounterNode& counter, std::initializer_list<Carriable*> carriables) {
    Hold(carriables);
    counter.InteractionLogic(*assistant);
  }
  std::vector<LevelEventType> Events(LevelEventType type) const {
    std::vector<LevelEventType> found;
    for (const auto& [t, v] : events)
      if (t == type) found.push_back(t);
    return found;
  }
  void RecordEvents() {
    level->onLevelEvent.Subscribe([this](LevelEventType type, int value) { events.emplace_back(type, value); });
  }

  ReceptionCounterNode* counterC = nullptr;
  InventoryController* hands = nullptr;
  std::vector<std::pair<LevelEventType, int>> events;
};

}  // namespace pawlish
