/*
 * Gathers the state of a running level into one LevelSnapshot. Take reads the clock, goals and
 * statistics first, then walks the reception counters, the assistant's hands and the stations, and
 * ends with the assistant and the goal display. Small helpers convert one object each, and an
 * empty optional from them means that nothing is there. Reads are guarded where a reference may be
 * unset, leaving the snapshot's default in place.
 */
#include "apps/driver/LevelSnapshot.h"

#include "game/app/MainScene.h"
#include "game/floor/Animal.h"
#include "game/floor/AssistantController.h"
#include "game/floor/FoodNode.h"
#include "game/floor/InventoryController.h"
#include "game/floor/Item.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/SpawnNode.h"
#include "game/floor/TimerView.h"
#include "game/level/GameManager.h"
#include "game/ui/GoalsView.h"
#include "game/level/LevelManager.h"
#include "game/level/Order.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/level/VisitorController.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

LevelSnapshot::Goal GoalOf(const LevelGoal& goal) { return {goal.eventType, goal.currentValue, goal.targetValue}; }

// A dynamic_cast of null gives null, so an empty slot and a carried thing that is no animal both
// come out as no pet.
std::optional<LevelSnapshot::Pet> PetOf(const Carriable* carriable) {
  const auto* pet = dynamic_cast<const Animal*>(carriable);
  if (!pet) return std::nullopt;
  return LevelSnapshot::Pet{pet->animalType, pet->appliedServices};
}

// Two cases end up empty here: the station has no slot at all, or its slot holds nothing.
std::optional<LevelSnapshot::Pet> PetIn(const Ref<Slot>& slot) {
  return slot ? PetOf(slot->Get()) : std::nullopt;
}

// Items are tried first, then pets. Something that is neither is reported as an empty hand, so
// `kind` always matches the part that was filled in.
std::optional<LevelSnapshot::Hand> HandOf(const Ref<Slot>& slot) {
  const Carriable* held = slot ? slot->Get() : nullptr;
  if (!held) return std::nullopt;
  LevelSnapshot::Hand hand;
  if (const auto* item = dynamic_cast<const Item*>(held)) {
    hand.kind = CarriableType::ITEM;
    hand.item = item->itemType;
    return hand;
  }
  std::optional<LevelSnapshot::Pet> pet = PetOf(held);
  if (!pet) return std::nullopt;
  hand.kind = CarriableType::ANIMAL;
  hand.pet = *pet;
  return hand;
}

// Counts 0 to 2. A packet still in preparation sits in its slot but is not counted until
// readyToBeTaken is set: one ready and one not gives 1.
int ReadyPackets(const FoodNode& food) {
  int ready = 0;
  for (const Ref<Slot>& place : {food.mainItemSlot, food.secondarySlot})
    if (place && !place->Empty() && place->readyToBeTaken) ++ready;
  return ready;
}

LevelSnapshot::Station StationOf(InteractableNode& node) {
  LevelSnapshot::Station station;
  station.tag = node.interactableTag;
  station.x = node.GetNode().Position().x;
  station.active = node.GetNode().ActiveInHierarchy();
  // Stations of other types keep only the common fields above, with holdsPets and packets at their
  // defaults.
  station.busy = node.busy;
  // Final classes: a type comparison each, where the snapshot is taken every few frames.
  if (auto* service = Node::As<ServiceNode>(&node)) {
    station.service = service->serviceType;
    // Set even when the slot is empty, so a reader can tell a free pet place from a station that
    // never takes one.
    station.holdsPets = true;
    station.pet = PetIn(service->animalSlot);
  } else if (auto* spot = Node::As<SpawnNode>(&node)) {
    station.holdsPets = true;
    station.pet = PetIn(spot->animalSlot);
  } else if (auto* food = Node::As<FoodNode>(&node)) {
    station.packets = ReadyPackets(*food);
  }
  return station;
}

LevelSnapshot::Visitor VisitorOf(const VisitorController& controller) {
  LevelSnapshot::Visitor visitor;
  visitor.index = controller.VisitorIndex();
  visitor.type = controller.VisitorData().visitorType;
  visitor.patience = controller.Patience();
  // The time left exists only while the timer runs: a maximum of 20 with 5 passed gives 15.
  // Otherwise patienceLeft keeps its default, which should not be read as a measured time.
  if (const TimerView* timer = controller.Timer(); timer && timer->Running())
    visitor.patienceLeft = timer->MaxTime() - timer->CurrentTime();
  visitor.arrived = controller.OnReception();
  visitor.leaving = controller.Leaving();
  visitor.payment = controller.currentPayment;
  // Without an order the snapshot's order keeps its default values.
  if (const Order* order = controller.OrderState()) {
    visitor.order.animal = order->animalType;
    visitor.order.services = order->orderedServices;
    visitor.order.items = order->orderedItems;
    visitor.order.animalReceived = order->animalReceived;
    visitor.order.completed = order->Completed();
  }
  return visitor;
}

LevelSnapshot::Counter CounterOf(const ReceptionCounterNode& node) {
  LevelSnapshot::Counter counter;
  counter.x = node.GetNode().Position().x;
  if (const VisitorController* visitor = node.Visitor()) counter.visitor = VisitorOf(*visitor);
  counter.coins = node.CoinsCount();
  // This is the animal waiting at the counter itself, separate from the one named in the visitor's
  // order.
  counter.pet = PetOf(node.WaitingAnimal());
  return counter;
}

}  // namespace

LevelSnapshot LevelSnapshot::Take(MainScene& scene) {
  LevelManager& level = scene.Level();
  LevelSnapshot s;
  s.time = level.currentTime;
  s.maxTime = level.maxTime;
  s.playing = level.InGame();
  s.paused = GameManager::Pause();
  s.mainGoal = GoalOf(level.MainGoal());
  for (const LevelGoal& goal : level.AdditionalGoals()) s.additionalGoals.push_back(GoalOf(goal));
  s.coins = level.levelStats.Coins.Value();
  s.likes = level.levelStats.Likes.Value();
  s.smiles = level.levelStats.Smiles.Value();

  // Unset counters are skipped, so the list holds only those that exist.
  for (const auto& counter : scene.Reception().receptionCounters)
    if (counter) s.counters.push_back(CounterOf(*counter));
  // A hand is added for each slot, empty ones included, so the position in `hands` equals the
  // slot's index in the inventory.
  if (InventoryController* inventory = scene.Assistant().inventory.Get())
    for (const auto& slot : inventory->slots) s.hands.push_back(HandOf(slot));
  // Reception is left out because the counters above already describe it in more detail.
  for (const auto& station : level.interactableNodes)
    if (station && station->interactableTag != InteractableTag::RECEPTION) s.stations.push_back(StationOf(*station));

  const AssistantController& assistant = scene.Assistant();
  s.assistant.x = assistant.GetNode().Position().x;
  if (assistant.currentPoint) s.assistant.point = assistant.currentPoint->GetNode().Name();
  // The order of the queue is kept; entries whose station is unset are dropped.
  for (const auto& station : assistant.interactionQueue)
    if (station) s.assistant.queue.push_back(station->interactableTag);
  s.assistant.moving = assistant.moving;
  s.assistant.blocked = assistant.blocked;
  s.powerups = PlayerData::Instance().PowerupsCount();
  // This is the number on the goals display, which is read separately from the goal's own
  // currentValue. Without the display it stays at its default.
  if (scene.ui && scene.ui->goalsView) s.goalShown = scene.ui->goalsView->shownValue;
  return s;
}

}  // namespace pawlish
