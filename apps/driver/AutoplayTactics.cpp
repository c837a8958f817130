#include "apps/driver/AutoplayTactics.h"

#include <algorithm>
#include <optional>

#include "game/core/EnumTable.h"

namespace pawlish {
namespace {

using Names = std::vector<std::string>;

Names NameList(const Json& list) {
  Names names;
  if (list.is_array())
    for (const Json& entry : list)
      if (entry.is_string()) names.push_back(entry.get<std::string>());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

double Number(const Json& object, const char* key, double fallback = 0.0) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Contains(const Names& sorted, const Names& part) {
  return std::includes(sorted.begin(), sorted.end(), part.begin(), part.end());
}

// A pet the assistant is working on: in a hand or on a bath or grooming station.
struct PetInWork {
  std::string animal;
  Names services;
  int hand = -1;             // in this hand, or
  std::string station;       // on this station
  bool busy = false;         // its service still runs
  int order = -1;            // the order it is meant for
};

struct HeldItem {
  std::string item;
  int hand = 0;
  int order = -1;
};

struct OpenOrder {
  int counter = 0;
  int index = 0;
  bool arrived = false;
  std::string animal;  // empty: no pet wanted (any more)
  Names services;
  Names missingItems;  // ordered items no hand holds for it
  bool needsPet = false;  // no pet in work is meant for it
};

struct Station {
  std::string tag;
  bool active = false;
  std::string service;
  bool busy = false;
  bool hasPet = false;
  std::string petAnimal;
  int packets = 0;
};

std::optional<Touch> StationTap(const std::string& tag) {
  InteractableTag parsed{};
  if (!TryParse(tag, parsed)) return std::nullopt;
  return Touch{Touch::Kind::STATION, parsed, 0};
}

Touch CounterTap(int counter) { return Touch{Touch::Kind::STATION, InteractableTag::RECEPTION, counter}; }

// A dropped thing would reach a limit of the level.
bool DropWouldLose(const Json& state) {
  for (const Json& goal : state.value("additionalGoals", Json::array()))
    if (Text(goal, "type") == "DROP_ITEMS" && Number(goal, "current") + 1 >= Number(goal, "target")) return true;
  return false;
}

}  // namespace

std::vector<Touch> AutoplayTactics::Next(const Json& state) {
  std::vector<Touch> touches;
  if (!Flag(state, "playing")) return touches;

  // Coin heaps block their counters: touch them as soon as they lie there.
  const Json counters = state.value("counters", Json::array());
  std::vector<OpenOrder> orders;
  bool redAndLeaving = false;
  for (size_t k = 0; k < counters.size(); ++k) {
    const Json& counter = counters[k];
    if (Number(counter, "coins") > 0) touches.push_back(Touch{Touch::Kind::COINS, InteractableTag::RECEPTION, static_cast<int>(k)});
    const Json visitor = counter.value("visitor", Json());
    if (!visitor.is_object() || Flag(visitor, "leaving")) continue;
    const Json order = visitor.value("order", Json::object());
    if (Flag(order, "completed")) continue;
    OpenOrder open;
    open.counter = static_cast<int>(k);
    open.index = static_cast<int>(Number(visitor, "index"));
    open.arrived = Flag(visitor, "arrived");
    const std::string animal = Text(order, "animal");
    if (!animal.empty() && animal != "None" && !Flag(order, "animalReceived")) {
      open.animal = animal;
      open.services = NameList(order.value("services", Json::array()));
      open.needsPet = true;
    }
    open.missingItems = NameList(order.value("items", Json::array()));
    orders.push_back(open);
    if (open.arrived && Number(visitor, "patience") >= 2 && Number(visitor, "patienceLeft", 1e9) < POWERUP_SECONDS_LEFT)
      redAndLeaving = true;
  }
  std::sort(orders.begin(), orders.end(), [](const OpenOrder& a, const OpenOrder& b) { return a.index < b.index; });

  if (redAndLeaving && Number(state.value("player", Json::object()), "visitorPatiencePowerUpCount") > 0)
    touches.push_back(Touch{Touch::Kind::POWERUP});

  const Json assistant = state.value("assistant", Json::object());
  if (Flag(assistant, "blocked") || !assistant.value("queue", Json::array()).empty()) return touches;

  // What the hands and the stations hold.
  std::vector<PetInWork> pets;
  std::vector<HeldItem> items;
  int freeHands = 0;
  const Json hands = state.value("hands", Json::array());
  for (size_t h = 0; h < hands.size(); ++h) {
    const Json& hand = hands[h];
    if (!hand.is_object()) {
      ++freeHands;
    } else if (Text(hand, "kind") == "ANIMAL") {
      PetInWork pet;
      pet.animal = Text(hand, "animal");
      pet.services = NameList(hand.value("services", Json::array()));
      pet.hand = static_cast<int>(h);
      pets.push_back(pet);
    } else {
      HeldItem item;
      item.item = Text(hand, "item");
      item.hand = static_cast<int>(h);
      items.push_back(item);
    }
  }
  std::vector<Station> stations;
  const Json stationStates = state.value("stations", Json::object());
  for (const auto& [tag, station] : stationStates.items()) {
    Station s;
    s.tag = tag;
    s.active = Flag(station, "active");
    s.service = Text(station, "service");
    s.busy = Flag(station, "busy");
    const Json pet = station.value("pet", Json());
    if (pet.is_object()) {
      s.hasPet = true;
      s.petAnimal = Text(pet, "animal");
      if (!s.service.empty()) {
        PetInWork onStation;
        onStation.animal = s.petAnimal;
        onStation.services = NameList(pet.value("services", Json::array()));
        onStation.station = tag;
        onStation.busy = s.busy;
        pets.push_back(onStation);
      }
    }
    s.packets = static_cast<int>(Number(station, "packets"));
    stations.push_back(s);
  }

  // Every open order, oldest first, claims the pet closest to done and the items it needs.
  for (size_t o = 0; o < orders.size(); ++o) {
    OpenOrder& order = orders[o];
    if (order.needsPet) {
      PetInWork* best = nullptr;
      for (PetInWork& pet : pets)
        if (pet.order < 0 && pet.animal == order.animal && Contains(order.services, pet.services) &&
            (!best || pet.services.size() > best->services.size()))
          best = &pet;
      if (best) {
        best->order = static_cast<int>(o);
        order.needsPet = false;
      }
    }
    Names missing;
    for (const std::string& wanted : order.missingItems) {
      auto held = std::find_if(items.begin(), items.end(), [&](const HeldItem& i) { return i.order < 0 && i.item == wanted; });
      if (held != items.end())
        held->order = static_cast<int>(o);
      else
        missing.push_back(wanted);
    }
    order.missingItems = missing;
  }

  auto tapAndReset = [&](Touch touch) {
    stuckSince_ = -1.0;
    touches.push_back(touch);
    return touches;
  };

  // 1. Hand over whatever an arrived visitor takes now: items, or its pet with exactly its services.
  for (size_t o = 0; o < orders.size(); ++o) {
    if (!orders[o].arrived) continue;
    const bool item = std::any_of(items.begin(), items.end(), [&](const HeldItem& i) { return i.order == static_cast<int>(o); });
    const bool pet = std::any_of(pets.begin(), pets.end(), [&](const PetInWork& p) {
      return p.order == static_cast<int>(o) && p.hand >= 0 && p.services == orders[o].services;
    });
    if (item || pet) return tapAndReset(CounterTap(orders[o].counter));
  }

  // 2. Collect finished pets from their stations, oldest order first.
  if (freeHands > 0) {
    const PetInWork* next = nullptr;
    for (const PetInWork& pet : pets)
      if (!pet.station.empty() && !pet.busy && pet.order >= 0 && (!next || pet.order < next->order)) next = &pet;
    if (next)
      if (auto tap = StationTap(next->station)) return tapAndReset(*tap);
  }

  // 3. Take carried pets to a free station of a service they still lack.
  auto freeStationFor = [&](const std::string& service) -> const Station* {
    for (const Station& s : stations)
      if (s.active && s.service == service && !s.busy && !s.hasPet) return &s;
    return nullptr;
  };
  bool petWaitsForStation = false;
  for (const PetInWork& pet : pets) {
    if (pet.hand < 0 || pet.order < 0) continue;
    for (const std::string& service : orders[pet.order].services) {
      if (std::binary_search(pet.services.begin(), pet.services.end(), service)) continue;
      petWaitsForStation = true;
      if (const Station* s = freeStationFor(service))
        if (auto tap = StationTap(s->tag)) return tapAndReset(*tap);
    }
  }

  // 4. A hand holding what no order wants is freed when the hands are full.
  if (freeHands == 0 && !DropWouldLose(state)) {
    for (const PetInWork& pet : pets)
      if (pet.hand >= 0 && pet.order < 0) return tapAndReset(Touch{Touch::Kind::DISCARD, InteractableTag::RECEPTION, pet.hand});
    for (const HeldItem& item : items)
      if (item.order < 0) return tapAndReset(Touch{Touch::Kind::DISCARD, InteractableTag::RECEPTION, item.hand});
  }

  // 5. Fetch what the oldest orders still lack.  The last free hand is kept for a finished pet
  //    while another carried pet waits for its station.
  if (freeHands > 0) {
    auto stationNamed = [&](const std::string& tag) -> const Station* {
      for (const Station& s : stations)
        if (s.tag == tag && s.active) return &s;
      return nullptr;
    };
    for (const OpenOrder& order : orders) {
      if (order.needsPet && !(freeHands == 1 && petWaitsForStation)) {
        for (const Station& s : stations)
          if (s.active && s.hasPet && s.service.empty() && s.tag.rfind("SPAWNER", 0) == 0 && s.petAnimal == order.animal)
            if (auto tap = StationTap(s.tag)) return tapAndReset(*tap);
      }
      for (const std::string& item : order.missingItems) {
        const Station* source = stationNamed(item);
        if (!source || (item == "FOOD" && source->packets == 0)) continue;
        if (auto tap = StationTap(source->tag)) return tapAndReset(*tap);
      }
    }
  }

  // 6. Stuck: full hands of pets waiting for stations that hold finished pets.  After a while the
  //    youngest order's thing goes.
  const double now = Number(state, "time");
  const bool finishedPetWaits = std::any_of(pets.begin(), pets.end(), [](const PetInWork& p) {
    return !p.station.empty() && !p.busy && p.order >= 0;
  });
  if (freeHands == 0 && finishedPetWaits && !DropWouldLose(state)) {
    if (stuckSince_ < 0) stuckSince_ = now;
    if (now - stuckSince_ >= STUCK_SECONDS) {
      int hand = -1, youngest = -1;
      for (const PetInWork& pet : pets)
        if (pet.hand >= 0 && pet.order > youngest) youngest = pet.order, hand = pet.hand;
      for (const HeldItem& item : items)
        if (item.order > youngest) youngest = item.order, hand = item.hand;
      if (hand >= 0) return tapAndReset(Touch{Touch::Kind::DISCARD, InteractableTag::RECEPTION, hand});
    }
  } else {
    stuckSince_ = -1.0;
  }
  return touches;
}

}  // namespace pawlish
