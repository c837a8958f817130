/*
 * Turns one reading of the running level into the JSON object a driver script checks.
 * StateSnapshot takes a LevelSnapshot first and builds the level's part from that one value,
 * passing each piece to a small helper; only the player summary comes from elsewhere, the
 * PlayerData singleton. An absent optional becomes null, except for some station fields, whose key
 * is left out instead.
 */
#include "apps/driver/StateSnapshot.h"

#include <cmath>

#include "apps/driver/LevelSnapshot.h"
#include "apps/driver/PlayerFields.h"
#include "game/core/EnumTable.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// Widens to double before scaling so that the float's noise is rounded away: 0.1f is about
// 0.1000000015, becomes 100 after rounding, and goes out as 0.1.
double Seconds(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

template <NamedEnum E>
Json Names(const std::vector<E>& values) {
  // Starting from an explicit array makes an empty list go out as [] and not as null.
  Json list = Json::array();
  for (E value : values) list.push_back(ToString(value));
  return list;
}

Json GoalJson(const LevelSnapshot::Goal& goal) {
  return Json{{"type", ToString(goal.type)}, {"current", goal.current}, {"target", goal.target}};
}

Json PetJson(const std::optional<LevelSnapshot::Pet>& pet) {
  if (!pet) return nullptr;
  return Json{{"animal", ToString(pet->animal)}, {"services", Names(pet->services)}};
}

// The patience left is rounded as a time and is null when the visitor has none, while patience
// goes out as it is held.
Json VisitorJson(const std::optional<LevelSnapshot::Visitor>& visitor) {
  if (!visitor) return nullptr;
  const LevelSnapshot::Order& order = visitor->order;
  return Json{{"index", visitor->index},
              {"type", ToString(visitor->type)},
              {"patience", visitor->patience},
              {"patienceLeft", visitor->patienceLeft ? Json(Seconds(*visitor->patienceLeft)) : Json(nullptr)},
              {"arrived", visitor->arrived},
              {"leaving", visitor->leaving},
              {"payment", visitor->payment},
              {"order",
               {{"animal", ToString(order.animal)},
                {"services", Names(order.services)},
                {"items", Names(order.items)},
                {"animalReceived", order.animalReceived},
                {"completed", order.completed}}}};
}

Json HandJson(const std::optional<LevelSnapshot::Hand>& hand) {
  if (!hand) return nullptr;
  // The kind decides which member is read. Every kind other than ITEM is reported as ANIMAL, so a
  // new CarriableType needs its own branch here.
  if (hand->kind == CarriableType::ITEM) return Json{{"kind", "ITEM"}, {"item", ToString(hand->item)}};
  return Json{{"kind", "ANIMAL"}, {"animal", ToString(hand->pet.animal)}, {"services", Names(hand->pet.services)}};
}

// A missing key and a null differ here: no "pet" key means the station does not hold pets, while
// "pet": null means it does but is empty.
Json StationJson(const LevelSnapshot::Station& station) {
  Json state = Json::object();
  state["active"] = station.active;
  if (station.service) state["service"] = ToString(*station.service);
  state["busy"] = station.busy;
  if (station.holdsPets) state["pet"] = PetJson(station.pet);
  if (station.packets) state["packets"] = *station.packets;
  return state;
}

}  // namespace

Json StateSnapshot(MainScene& scene) {
  const LevelSnapshot s = LevelSnapshot::Take(scene);
  Json state = Json::object();
  state["time"] = Seconds(s.time);
  state["maxTime"] = Seconds(s.maxTime);
  state["playing"] = s.playing;
  state["paused"] = s.paused;
  state["mainGoal"] = GoalJson(s.mainGoal);
  Json additional = Json::array();
  for (const auto& goal : s.additionalGoals) additional.push_back(GoalJson(goal));
  state["additionalGoals"] = additional;
  state["coins"] = s.coins;
  state["likes"] = s.likes;
  state["smiles"] = s.smiles;

  Json counters = Json::array();
  for (const auto& counter : s.counters)
    counters.push_back(Json{{"visitor", VisitorJson(counter.visitor)}, {"coins", counter.coins}, {"pet", PetJson(counter.pet)}});
  state["counters"] = counters;

  // An empty hand keeps its place as null, so the index in the array still tells the hands apart.
  Json hands = Json::array();
  for (const auto& hand : s.hands) hands.push_back(HandJson(hand));
  state["hands"] = hands;

  Json stations = Json::object();
  // Stations are keyed by tag name, so tags must be unique; a second station with the same tag
  // would replace the first.
  for (const auto& station : s.stations) stations[ToString(station.tag)] = StationJson(station);
  state["stations"] = stations;

  Json queue = Json::array();
  for (InteractableTag tag : s.assistant.queue) queue.push_back(ToString(tag));
  // Both arms of the conditional must be Json, hence the explicit null.
  state["assistant"] = Json{{"point", s.assistant.point ? Json(*s.assistant.point) : Json(nullptr)},
                            {"queue", queue},
                            {"moving", s.assistant.moving},
                            {"blocked", s.assistant.blocked}};
  state["player"] = PlayerSummary(PlayerData::Instance());
  state["hud"] = Json{{"goal", s.goalShown ? Json(*s.goalShown) : Json(nullptr)}};
  return state;
}

}  // namespace pawlish
