#include "apps/driver/StateSnapshot.h"

#include <cmath>

#include "apps/driver/PlayerFields.h"
#include "game/app/MainScene.h"
#include "game/core/EnumTable.h"
#include "game/floor/Animal.h"
#include "game/floor/AssistantController.h"
#include "game/floor/FoodNode.h"
#include "game/floor/InventoryController.h"
#include "game/floor/Item.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/SpawnNode.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

double Seconds(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

Json Goal(const LevelGoal& goal) {
  return Json{{"type", ToString(goal.eventType)}, {"current", goal.currentValue}, {"target", goal.targetValue}};
}

Json Services(const std::vector<ServiceType>& services) {
  Json list = Json::array();
  for (ServiceType service : services) list.push_back(ToString(service));
  return list;
}

Json Pet(const Carriable* carriable) {
  const auto* pet = dynamic_cast<const Animal*>(carriable);
  if (!pet) return nullptr;
  return Json{{"animal", ToString(pet->animalType)}, {"services", Services(pet->appliedServices)}};
}

Json SlotPet(const Ref<Slot>& slot) { return slot ? Pet(slot->Get()) : Json(nullptr); }

Json Hand(const Ref<Slot>& slot) {
  const Carriable* held = slot ? slot->Get() : nullptr;
  if (!held) return nullptr;
  if (const auto* item = dynamic_cast<const Item*>(held)) return Json{{"kind", "ITEM"}, {"item", ToString(item->itemType)}};
  const auto* pet = dynamic_cast<const Animal*>(held);
  if (!pet) return nullptr;
  return Json{{"kind", "ANIMAL"}, {"animal", ToString(pet->animalType)}, {"services", Services(pet->appliedServices)}};
}

int ReadyPackets(const FoodNode& food) {
  int ready = 0;
  for (const Ref<Slot>& place : {food.mainItemSlot, food.secondarySlot})
    if (place && !place->Empty() && place->readyToBeTaken) ++ready;
  return ready;
}

Json Station(InteractableNode& station) {
  Json state = Json::object();
  state["active"] = station.GetNode().ActiveInHierarchy();
  if (auto* service = dynamic_cast<ServiceNode*>(&station)) state["service"] = ToString(service->serviceType);
  state["busy"] = station.busy;
  if (auto* service = dynamic_cast<ServiceNode*>(&station)) state["pet"] = SlotPet(service->animalSlot);
  if (auto* spot = dynamic_cast<SpawnNode*>(&station)) state["pet"] = SlotPet(spot->animalSlot);
  if (auto* food = dynamic_cast<FoodNode*>(&station)) state["packets"] = ReadyPackets(*food);
  return state;
}

Json Counter(ReceptionCounterNode& counter) {
  Json state = Json::object();
  state["visitor"] = nullptr;
  state["coins"] = counter.CoinsCount();
  state["pet"] = nullptr;
  return state;
}

Json Assistant(AssistantController& assistant) {
  Json queue = Json::array();
  for (const auto& station : assistant.interactionQueue)
    if (station) queue.push_back(ToString(station->interactableTag));
  Json state = Json::object();
  state["point"] = assistant.currentPoint ? Json(assistant.currentPoint->GetNode().Name()) : Json(nullptr);
  state["queue"] = queue;
  state["moving"] = assistant.moving;
  state["blocked"] = assistant.blocked;
  return state;
}

}  // namespace

Json StateSnapshot(MainScene& scene) {
  LevelManager& level = scene.Level();
  Json state = Json::object();
  state["time"] = Seconds(level.currentTime);
  state["maxTime"] = Seconds(level.maxTime);
  state["playing"] = level.InGame();
  state["paused"] = GameManager::Pause();
  state["mainGoal"] = Goal(level.MainGoal());
  Json additional = Json::array();
  for (const auto& goal : level.AdditionalGoals()) additional.push_back(Goal(goal));
  state["additionalGoals"] = additional;
  state["coins"] = level.levelStats.Coins.Value();
  state["likes"] = level.levelStats.Likes.Value();
  state["smiles"] = level.levelStats.Smiles.Value();

  Json counters = Json::array();
  for (const auto& counter : scene.Reception().receptionCounters)
    if (counter) counters.push_back(Counter(*counter));
  state["counters"] = counters;

  Json hands = Json::array();
  if (InventoryController* inventory = scene.Assistant().inventory.Get())
    for (const auto& slot : inventory->slots) hands.push_back(Hand(slot));
  state["hands"] = hands;

  Json stations = Json::object();
  for (const auto& station : level.interactableNodes)
    if (station && station->interactableTag != InteractableTag::RECEPTION)
      stations[ToString(station->interactableTag)] = Station(*station);
  state["stations"] = stations;

  state["assistant"] = Assistant(scene.Assistant());
  state["player"] = PlayerSummary(PlayerData::Instance());
  return state;
}

}  // namespace pawlish
