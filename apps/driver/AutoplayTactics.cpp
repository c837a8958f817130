#include "apps/driver/AutoplayTactics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pawlish {
namespace {

using Services = std::vector<ServiceType>;

Services Sorted(Services services) {
  std::sort(services.begin(), services.end());
  return services;
}

// A pet the assistant is working on: in a hand or on a bath or grooming station.
struct PetInWork {
  AnimalType animal = AnimalType::None;
  Services services;  // sorted
  int hand = -1;      // in this hand, or
  std::optional<InteractableTag> station;  // on this station
  bool busy = false;  // its service still runs
  int order = -1;     // the order it is meant for
};

struct HeldItem {
  ItemType item = ItemType::ITEM_1;
  int hand = 0;
  int order = -1;
};

struct OpenOrder {
  int counter = 0;
  int index = 0;
  bool arrived = false;
  AnimalType animal = AnimalType::None;  // None: no pet wanted (any more)
  Services services;                     // sorted
  std::vector<ItemType> missingItems;    // wanted items no hand holds for it
  bool needsPet = false;                 // no pet in work is meant for it
  bool urgent = false;                   // its patience is running low
  int patience = 0;
  float left = 1e9f;  // seconds left of that patience level
};

// The shelf or dispenser an item comes from.
InteractableTag SourceOf(ItemType item) {
  switch (item) {
    case ItemType::ITEM_1: return InteractableTag::ITEM_1;
    case ItemType::ITEM_2: return InteractableTag::ITEM_2;
    case ItemType::ITEM_3: return InteractableTag::ITEM_3;
    case ItemType::FOOD: return InteractableTag::FOOD;
  }
  return InteractableTag::FOOD;
}

bool IsSpot(InteractableTag tag) {
  return tag == InteractableTag::SPAWNER1 || tag == InteractableTag::SPAWNER2 || tag == InteractableTag::SPAWNER3;
}

Touch StationTap(InteractableTag tag) { return Touch{Touch::Kind::STATION, tag, 0}; }
Touch CounterTap(int counter) { return Touch{Touch::Kind::STATION, InteractableTag::RECEPTION, counter}; }
Touch Discard(int hand) { return Touch{Touch::Kind::DISCARD, InteractableTag::RECEPTION, hand}; }

// A dropped thing would reach a limit of the level.
bool DropWouldLose(const LevelSnapshot& s) {
  for (const LevelSnapshot::Goal& goal : s.additionalGoals)
    if (goal.type == LevelEventType::DROP_ITEMS && goal.current + 1 >= goal.target) return true;
  return false;
}

}  // namespace

std::vector<Touch> AutoplayTactics::Next(const LevelSnapshot& s) {
  std::vector<Touch> touches;
  if (!s.playing) return touches;

  // Coin heaps block their counters: touch them as soon as they lie there.
  std::vector<OpenOrder> orders;
  bool aboutToLeave = false;
  for (size_t k = 0; k < s.counters.size(); ++k) {
    const LevelSnapshot::Counter& counter = s.counters[k];
    if (counter.coins > 0) touches.push_back(Touch{Touch::Kind::COINS, InteractableTag::RECEPTION, static_cast<int>(k)});
    if (!counter.visitor || counter.visitor->leaving || counter.visitor->order.completed) continue;
    const LevelSnapshot::Visitor& visitor = *counter.visitor;
    OpenOrder open;
    open.counter = static_cast<int>(k);
    open.index = visitor.index;
    open.arrived = visitor.arrived;
    open.patience = visitor.patience;
    if (visitor.patienceLeft) open.left = *visitor.patienceLeft;
    if (visitor.order.animal != AnimalType::None && !visitor.order.animalReceived) {
      open.animal = visitor.order.animal;
      open.services = Sorted(visitor.order.services);
      open.needsPet = true;
      // A service no station of this salon offers: the pet cannot be made ready, so none is fetched.
      for (ServiceType service : open.services)
        if (std::none_of(s.stations.begin(), s.stations.end(),
                         [&](const LevelSnapshot::Station& st) { return st.active && st.service == service; }))
          open.needsPet = false;
    }
    open.missingItems = visitor.order.items;
    open.urgent = visitor.patience > 0 || (visitor.patienceLeft && *visitor.patienceLeft < URGENT_SECONDS_LEFT);
    orders.push_back(open);
    if (visitor.arrived && visitor.patience >= 2 && visitor.patienceLeft && *visitor.patienceLeft < POWERUP_SECONDS_LEFT)
      aboutToLeave = true;
  }
  // The visitor nearest to giving up comes first; the oldest when they are equally patient.
  const bool skilled = policy == AutoplayPolicy::Skilled;
  std::sort(orders.begin(), orders.end(), [skilled](const OpenOrder& a, const OpenOrder& b) {
    if (!skilled) return a.index < b.index;
    if (a.patience != b.patience) return a.patience > b.patience;
    if (a.left != b.left) return a.left < b.left;
    return a.index < b.index;
  });
  if (aboutToLeave && s.powerups > 0) touches.push_back(Touch{Touch::Kind::POWERUP});

  if (s.assistant.blocked || !s.assistant.queue.empty()) return touches;

  // What the hands and the stations hold.
  std::vector<PetInWork> pets;
  std::vector<HeldItem> items;
  int freeHands = 0;
  for (size_t h = 0; h < s.hands.size(); ++h) {
    const auto& hand = s.hands[h];
    if (!hand) {
      ++freeHands;
    } else if (hand->kind == CarriableType::ANIMAL) {
      PetInWork pet;
      pet.animal = hand->pet.animal;
      pet.services = Sorted(hand->pet.services);
      pet.hand = static_cast<int>(h);
      pets.push_back(pet);
    } else {
      HeldItem item;
      item.item = hand->item;
      item.hand = static_cast<int>(h);
      items.push_back(item);
    }
  }
  for (const LevelSnapshot::Station& station : s.stations) {
    if (!station.service || !station.pet) continue;
    PetInWork pet;
    pet.animal = station.pet->animal;
    pet.services = Sorted(station.pet->services);
    pet.station = station.tag;
    pet.busy = station.busy;
    pets.push_back(pet);
  }

  // Every open order, most impatient first, claims the pet closest to done and the items it needs.
  for (size_t o = 0; o < orders.size(); ++o) {
    OpenOrder& order = orders[o];
    if (order.needsPet) {
      PetInWork* best = nullptr;
      for (PetInWork& pet : pets)
        if (pet.order < 0 && pet.animal == order.animal &&
            std::includes(order.services.begin(), order.services.end(), pet.services.begin(), pet.services.end()) &&
            (!best || pet.services.size() > best->services.size()))
          best = &pet;
      if (best) {
        best->order = static_cast<int>(o);
        order.needsPet = false;
      }
    }
    std::vector<ItemType> missing;
    for (ItemType wanted : order.missingItems) {
      auto held = std::find_if(items.begin(), items.end(), [&](const HeldItem& i) { return i.order < 0 && i.item == wanted; });
      if (held != items.end())
        held->order = static_cast<int>(o);
      else
        missing.push_back(wanted);
    }
    order.missingItems = missing;
  }

  auto tap = [&](Touch touch) {
    stuckSince_ = -1.0f;
    touches.push_back(touch);
    return touches;
  };

  // What an arrived visitor would take from the hands now: items, or its pet with exactly its services.
  auto deliverable = [&](size_t o) {
    if (!orders[o].arrived) return false;
    const int order = static_cast<int>(o);
    return std::any_of(items.begin(), items.end(), [&](const HeldItem& i) { return i.order == order; }) ||
           std::any_of(pets.begin(), pets.end(), [&](const PetInWork& p) {
             return p.order == order && p.hand >= 0 && p.services == orders[o].services;
           });
  };

  // On the way to a counter a free hand picks up what lies between: a finished pet an order
  // wants, or an item an arrived visitor still lacks.
  auto detourTo = [&](const OpenOrder& target) -> std::optional<Touch> {
    if (freeHands == 0) return std::nullopt;
    const float counterX = s.counters[target.counter].x;
    const float from = std::min(s.assistant.x, counterX) - DETOUR_SLACK, to = std::max(s.assistant.x, counterX) + DETOUR_SLACK;
    auto between = [&](const LevelSnapshot::Station& station) { return station.active && station.x >= from && station.x <= to; };
    for (const PetInWork& pet : pets)
      if (pet.station && !pet.busy && pet.order >= 0)
        for (const LevelSnapshot::Station& station : s.stations)
          if (station.tag == *pet.station && between(station)) return StationTap(station.tag);
    for (const OpenOrder& order : orders) {
      if (!order.arrived) continue;
      for (ItemType item : order.missingItems)
        for (const LevelSnapshot::Station& station : s.stations)
          if (station.tag == SourceOf(item) && between(station) && (!station.packets || *station.packets > 0))
            return StationTap(station.tag);
    }
    return std::nullopt;
  };
  auto deliverTo = [&](const OpenOrder& order) {
    if (skilled && order.patience < 2)
      if (auto detour = detourTo(order)) return tap(*detour);
    return tap(CounterTap(order.counter));
  };

  // 1. A visitor running out of patience gets what the hands hold for it at once.
  for (size_t o = 0; o < orders.size() && skilled; ++o)
    if (orders[o].urgent && deliverable(o)) return deliverTo(orders[o]);

  // 2. Collect finished pets from their stations, most impatient order first.
  if (freeHands > 0) {
    const PetInWork* next = nullptr;
    for (const PetInWork& pet : pets)
      if (pet.station && !pet.busy && pet.order >= 0 && (!next || pet.order < next->order)) next = &pet;
    if (next) return tap(StationTap(*next->station));
  }

  // 3. Take carried pets to a free station of a service they still lack.
  auto freeStationFor = [&](ServiceType service) -> const LevelSnapshot::Station* {
    for (const LevelSnapshot::Station& station : s.stations)
      if (station.active && station.service == service && !station.busy && !station.pet) return &station;
    return nullptr;
  };
  bool petWaitsForStation = false;
  for (const PetInWork& pet : pets) {
    if (pet.hand < 0 || pet.order < 0) continue;
    for (ServiceType service : orders[pet.order].services) {
      if (std::binary_search(pet.services.begin(), pet.services.end(), service)) continue;
      petWaitsForStation = true;
      if (const LevelSnapshot::Station* station = freeStationFor(service)) return tap(StationTap(station->tag));
    }
  }

  // 4. With full hands, a hand holding what no order wants is emptied.
  const bool mayDrop = !DropWouldLose(s);
  if (freeHands == 0 && mayDrop) {
    for (const PetInWork& pet : pets)
      if (pet.hand >= 0 && pet.order < 0) return tap(Discard(pet.hand));
    for (const HeldItem& item : items)
      if (item.order < 0) return tap(Discard(item.hand));
  }

  // 5. Fill a free hand with what the orders still lack, so one walk to the counters hands
  //    over more.  The last free hand is kept for a finished pet while a carried pet waits for its
  //    station.
  // A red visitor whose last seconds are shorter than the walk there and back is not fetched for.
  auto tooLate = [&](const OpenOrder& order, const LevelSnapshot::Station& source) {
    if (!skilled || order.patience < 2) return false;
    const float walk = std::abs(s.assistant.x - source.x) + std::abs(source.x - s.counters[order.counter].x);
    return order.left < walk / WALK_SPEED;
  };
  if (freeHands > 0) {
    // Among what the orders lack, the cheapest walk wins; each place down the urgency order costs
    // as much as FETCH_RANK_SECONDS of walking.
    std::optional<InteractableTag> best;
    float bestCost = 0.0f;
    auto consider = [&](size_t rank, const OpenOrder& order, const LevelSnapshot::Station& source) {
      const float walk = std::abs(s.assistant.x - source.x) + std::abs(source.x - s.counters[order.counter].x);
      const float cost = walk / WALK_SPEED + static_cast<float>(rank) * FETCH_RANK_SECONDS;
      if (!best || cost < bestCost) best = source.tag, bestCost = cost;
    };
    for (size_t rank = 0; rank < orders.size(); ++rank) {
      const OpenOrder& order = orders[rank];
      if (order.needsPet && order.patience < 2 && !(freeHands == 1 && petWaitsForStation)) {
        for (const LevelSnapshot::Station& station : s.stations)
          if (station.active && IsSpot(station.tag) && station.pet && station.pet->animal == order.animal)
            consider(rank, order, station);
      }
      for (ItemType item : order.missingItems) {
        const InteractableTag source = SourceOf(item);
        for (const LevelSnapshot::Station& station : s.stations)
          if (station.tag == source && station.active && (!station.packets || *station.packets > 0) &&
              !tooLate(order, station))
            consider(rank, order, station);
      }
    }
    if (best) return tap(StationTap(*best));
  }

  // 6. Hand over what the hands hold, most impatient order first.
  for (size_t o = 0; o < orders.size(); ++o)
    if (deliverable(o)) return deliverTo(orders[o]);

  // 7. Stuck: full hands of pets waiting for stations that hold finished pets.  After a while the
  //    youngest order's thing goes.
  const bool finishedPetWaits = std::any_of(pets.begin(), pets.end(), [](const PetInWork& p) {
    return p.station && !p.busy && p.order >= 0;
  });
  if (freeHands == 0 && finishedPetWaits && mayDrop) {
    if (stuckSince_ < 0) stuckSince_ = s.time;
    if (s.time - stuckSince_ >= STUCK_SECONDS) {
      int hand = -1, youngest = -1;
      for (const PetInWork& pet : pets)
        if (pet.hand >= 0 && pet.order > youngest) youngest = pet.order, hand = pet.hand;
      for (const HeldItem& item : items)
        if (item.order > youngest) youngest = item.order, hand = item.hand;
      if (hand >= 0) return tap(Discard(hand));
    }
  } else {
    stuckSince_ = -1.0f;
  }
  return touches;
}

}  // namespace pawlish
