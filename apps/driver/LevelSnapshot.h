#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

class MainScene;

// What a player can see of the running level, read from the scene in one pass: the clocks, goals
// and statistics, the counters with their visitors, the hands, the stations and the assistant.
// The driver prints it as its state answer; the autoplayer decides on it.
struct LevelSnapshot {
  struct Goal {
    LevelEventType type = LevelEventType::SERVE_CLIENTS;
    int current = 0;
    int target = 0;
  };
  struct Pet {
    AnimalType animal = AnimalType::None;
    std::vector<ServiceType> services;  // applied, in the order they were
  };
  struct Order {
    AnimalType animal = AnimalType::None;
    std::vector<ServiceType> services;
    std::vector<ItemType> items;  // still wanted
    bool animalReceived = false;
    bool completed = false;
  };
  struct Visitor {
    int index = 0;
    VisitorType type = VisitorType::Barry;
    int patience = 0;
    std::optional<float> patienceLeft;  // seconds left of this patience level; none while it stands still
    bool arrived = false;
    bool leaving = false;
    int payment = 0;
    Order order;
  };
  struct Counter {
    float x = 0.0f;  // where the assistant stands to serve it, across the salon
    std::optional<Visitor> visitor;
    int coins = 0;
    std::optional<Pet> pet;  // the finished pet waiting for its owner
  };
  struct Hand {
    CarriableType kind = CarriableType::ITEM;
    Pet pet;
    ItemType item = ItemType::ITEM_1;
  };
  struct Station {
    InteractableTag tag = InteractableTag::FOOD;
    float x = 0.0f;  // where the assistant stands to use it, across the salon
    bool active = false;
    std::optional<ServiceType> service;  // bath and grooming stations
    bool busy = false;
    bool holdsPets = false;  // bath, grooming and spawn spots
    std::optional<Pet> pet;
    std::optional<int> packets;  // the dispenser's ready packets
  };
  struct Assistant {
    float x = 0.0f;
    std::optional<std::string> point;
    std::vector<InteractableTag> queue;
    bool moving = false;
    bool blocked = false;
  };

  float time = 0.0f;
  float maxTime = 0.0f;
  bool playing = false;
  bool paused = false;
  Goal mainGoal;
  std::vector<Goal> additionalGoals;
  int coins = 0;
  int likes = 0;
  int smiles = 0;
  std::vector<Counter> counters;       // in the reception's order
  std::vector<std::optional<Hand>> hands;
  std::vector<Station> stations;       // in scene order, reception counters left out
  Assistant assistant;
  int powerups = 0;                    // the player's patience power-ups
  std::optional<int> goalShown;        // the main goal's count on the HUD, which lags behind fly-ins

  static LevelSnapshot Take(MainScene& scene);
};

}  // namespace pawlish
