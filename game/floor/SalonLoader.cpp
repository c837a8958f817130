#include "game/floor/SalonLoader.h"

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/floor/Animal.h"
#include "game/floor/AssistantController.h"
#include "game/floor/BackdropSurround.h"
#include "game/floor/BathAnimationConnector.h"
#include "game/floor/BathServiceView.h"
#include "game/floor/DebugSettings.h"
#include "game/floor/FoodDispenserView.h"
#include "game/floor/FoodNode.h"
#include "game/floor/GroomingAnimationConnector.h"
#include "game/floor/GroomingServiceView.h"
#include "game/floor/Item.h"
#include "game/floor/NavigationSystem.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/ShopNode.h"
#include "game/floor/SpawnNode.h"
#include "game/floor/StationAudioSource.h"
#include "game/floor/StationPicture.h"
#include "game/floor/TimerView.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

namespace {

constexpr int UPGRADE_PICTURES = 6;  // items/*_1 … *_6
const Vec2 ITEM_SIZE{0.7f, 0.7f};
const Vec2 BOTTOM{0.5f, 0.0f};
// Badges and timers float over everything on the floor, visitors included.
constexpr int OVERLAY_ORDER = 900;

// Bad entries are skipped with a log line; the rest of the salon is still built.
struct Reader {
  std::string where;
  bool Fail(const std::string& what) const {
    Log::Error("salon: " + where + ": " + what + "; skipped");
    return false;
  }
  bool Vec(const Json& j, const char* key, Vec2& out) const {
    if (!j.contains(key)) return Fail(std::string("no \"") + key + "\"");
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Fail(std::string("\"") + key + "\" is not [x, y]");
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }
  std::string Str(const Json& j, const char* key, const std::string& fallback = {}) const {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
  }
  template <class E>
  bool Enum(const Json& j, const char* key, E& out) const {
    const std::string text = Str(j, key);
    if (!TryParse(text, out)) return Fail(std::string("\"") + key + "\" is not a known value: \"" + text + "\"");
    return true;
  }
};

float Number(const Json& j, const char* key, float fallback) {
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}
bool Flag(const Json& j, const char* key, bool fallback) {
  return j.contains(key) && j[key].is_boolean() ? j[key].get<bool>() : fallback;
}

Sprite& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size, int order,
                Vec2 pivot = BOTTOM) {
  Node& node = parent.AddChild(name);
  node.SetDrawOrder(order);
  Sprite& sprite = node.AddComponent<Sprite>();
  sprite.picture = picture;
  sprite.size = size;
  sprite.pivot = pivot;
  return sprite;
}

std::shared_ptr<AnimatorController> Controller(std::vector<AnimatorState> states,
                                               std::vector<AnimatorTransition> transitions = {},
                                               std::vector<AnimatorParameter> parameters = {}) {
  auto controller = std::make_shared<AnimatorController>();
  controller->defaultState = "Idle";
  controller->states = std::move(states);
  controller->transitions = std::move(transitions);
  controller->parameters = std::move(parameters);
  return controller;
}

AnimatorState State(const char* name, float length, bool loop, std::vector<AnimatorEvent> events = {}) {
  AnimatorState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  s.events = std::move(events);
  return s;
}

AnimatorEvent Mark(float normalizedTime, const char* name) {
  AnimatorEvent e;
  e.normalizedTime = normalizedTime;
  e.eventName = name;
  return e;
}

AnimatorTransition BackToIdle(const char* from) {
  AnimatorTransition t;
  t.from = from;
  t.to = "Idle";
  t.onExitTime = true;
  return t;
}

// The station's picture, swapped for its working one while `animator` plays a working state.
Animator& AnimatedPicture(Node& station, const std::string& idle, const std::string& working, Vec2 size, int order,
                          std::shared_ptr<AnimatorController> controller, std::vector<std::string> workingStates) {
  Sprite& sprite = Picture(station, "Picture", idle, size, order);
  Animator& animator = sprite.GetNode().AddComponent<Animator>();
  animator.SetController(std::move(controller));
  StationPicture& look = sprite.GetNode().AddComponent<StationPicture>();
  look.sprite = sprite;
  look.animator = animator;
  look.idlePicture = idle;
  look.workingPicture = working;
  look.workingStates = std::move(workingStates);
  return animator;
}

// The badge with the station's queue numbers and the radial timer, above the picture; the badge
// goes to `badgeAt` when given.
void BadgeAndTimer(InteractableNode& station, float height, std::optional<Vec2> badgeAt = std::nullopt) {
  constexpr int order = OVERLAY_ORDER;
  Node& node = station.GetNode();
  Node& badge = node.AddChild("Badge");
  badge.SetLocalPosition(badgeAt.value_or(Vec2{-0.55f, height + 0.05f}));
  auto& marker = badge.AddComponent<NavigationMarkerView>();
  Node& container = badge.AddChild("Container");
  marker.markerBack = &Picture(container, "Back", NavigationMarkerView::ROUND_PICTURE, NavigationMarkerView::ROUND_SIZE,
                               order + 20, {0.5f, 0.5f});
  Node& label = container.AddChild("Number");
  label.SetDrawOrder(order + 21);
  label.AddComponent<UIRect>().size = {NavigationMarkerView::ROUND_TEXT_WIDTH, 44};
  Text& text = label.AddComponent<Text>();
  text.fontSize = 30;
  text.color = {0.45f, 0.27f, 0.16f, 1};
  marker.markerContainer = container;
  marker.markerText = text;
  container.SetActive(false);

  Node& timerNode = node.AddChild("Timer");
  timerNode.SetLocalPosition({0.0f, height + 0.4f});
  Picture(timerNode, "Back", "art/ui/timer_ring_back.svg", {0.7f, 0.7f}, order + 20, {0.5f, 0.5f});
  Node& fill = timerNode.AddChild("Fill");
  fill.SetDrawOrder(order + 21);
  fill.AddComponent<UIRect>().size = {70, 70};
  Image& ring = fill.AddComponent<Image>();
  ring.picture = "art/ui/timer_ring.svg";
  ring.fillMethod = FillMethod::Radial;
  ring.fillAmount = 0.0f;
  TimerView& timer = timerNode.AddComponent<TimerView>();
  timer.timerBody = ring;
  timer.Display(false);
  timer.Show(station.Process(), TimerDirection::INCREASING);
  station.timer = timer;
  station.markerView = marker;
}

// The station's working loop: "sound" and "volume" in the record, else the kind's loop at full volume.
StationAudioSource& Sound(Node& station, const Json& j, const char* fallback) {
  auto& source = station.AddComponent<StationAudioSource>();
  source.clip = j.contains("sound") && j["sound"].is_string() ? j["sound"].get<std::string>() : fallback;
  source.normalVolume = Number(j, "volume", 1.0f);
  source.volume = source.normalVolume;
  return source;
}

// The touch area over the picture sends taps to the station.
void Touchable(InteractableNode& station, Vec2 size) {
  Node& node = station.GetNode();
  auto& collider = node.AddComponent<Collider2D>();
  collider.size = size;
  collider.offset = {0.0f, size.y * 0.5f};
  const Ref<InteractableNode> self(&station);
  node.AddComponent<PointerTarget>().onClick.Subscribe([self](const PointerEvent&) {
    if (self) self->OnTap();
  });
}

Slot& MakeSlot(Node& parent, const std::string& name, Vec2 at, const Json& settings) {
  Node& node = parent.AddChild(name);
  node.SetPosition(at);
  Slot& slot = node.AddComponent<Slot>();
  slot.sortingOrder = static_cast<int>(Number(settings, "sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y) + 2)));
  slot.flipToLeft = Flag(settings, "flipToLeft", true);
  slot.playAnimalAnimations = Flag(settings, "playAnimalAnimations", true);
  slot.showAnimalShadow = Flag(settings, "showAnimalShadow", false);
  return slot;
}

// The station is shown once its ladder opens it (the second bath and table by `numberOf`).
void ShownByUpgrade(Node& upgrades, Node& station, UpgradeType type, bool secondOne) {
  auto& upgradable = upgrades.AddChild(station.Name()).AddComponent<UpgradableObject>();
  upgradable.upgradeType = type;
  upgradable.secondOne = secondOne;
  upgradable.activeView = station;
}

// An item whose floor and hand picture follows its ladder: items/<stem>_1 … _6.
Template ItemTemplate(ItemType type, std::string stem, UpgradeType ladder) {
  return [type, stem = std::move(stem), ladder](Node& parent) -> Node& {
    Node& node = parent.AddChild(std::string("Item ") + ToString(type));
    Item& item = node.AddComponent<Item>();
    item.itemType = type;
    Sprite& sprite = Picture(node, "Picture", "art/items/" + stem + "_1.svg", ITEM_SIZE, 0);
    item.spriteRenderer = sprite;
    auto& upgradable = node.AddComponent<UpgradableObject>();
    upgradable.upgradeType = ladder;
    UpgradableSprite pictures{sprite, {}};
    for (int level = 1; level <= UPGRADE_PICTURES; ++level)
      pictures.sprites.push_back("art/items/" + stem + "_" + std::to_string(level) + ".svg");
    upgradable.upgradableSprites.push_back(std::move(pictures));
    return node;
  };
}

Template PetTemplate(AnimalType type, const std::function<AnimalFigure&(Node&)>& figure) {
  return [type, figure](Node& parent) -> Node& {
    Node& node = parent.AddChild(std::string("Pet ") + ToString(type));
    node.AddComponent<Animal>().animalType = type;
    if (figure) figure(node);
    return node;
  };
}

struct StationLook {
  const char* idle;
  const char* working;
  Vec2 size;
};

class Builder {
 public:
  Builder(Node& salon, AssistantController& assistant, const SalonBuild& with)
      : salon_(salon), assistant_(assistant), with_(with) {}

  void Backdrop(const Json& j) {
    Reader r{"backdrop"};
    Vec2 size{19.6f, 11.0f};
    if (j.is_object()) r.Vec(j, "size", size);
    const std::string picture = j.is_object() ? r.Str(j, "picture", "art/salon/background.svg") : "art/salon/background.svg";
    Sprite& backdrop = Picture(salon_, "Backdrop", picture, size, 0, {0.5f, 0.5f});
    // The same room, wider and taller, around the picture: the zoomed-out main screen and squarer
    // windows see past the picture's edges.
    Vec2 surroundSize{32.0f, 17.0f};
    if (j.is_object() && j.contains("surroundSize")) r.Vec(j, "surroundSize", surroundSize);
    const std::string surround =
        j.is_object() ? r.Str(j, "surround", "art/salon/surround.svg") : "art/salon/surround.svg";
    Sprite& surroundPicture = Picture(salon_, "BackdropSurround", surround, surroundSize, -1, {0.5f, 0.5f});
    backdrop.GetNode().AddComponent<BackdropSurround>(surroundPicture, size);
    // Flat bands in the picture's edge colours beyond even that (very wide windows).
    const float wall = 0.88f;  // where the floor meets the wall, in the picture
    const Vec2 half = size * 0.5f;
    const float far = 40.0f;
    struct Band {
      Vec2 at, size;
      Color color;
    };
    const Color ceiling{0.949f, 0.776f, 0.675f, 1}, wainscot{0.945f, 0.769f, 0.698f, 1}, planks{0.922f, 0.796f, 0.627f, 1};
    for (const Band& b : {Band{{0, half.y}, {2 * far, far}, ceiling}, Band{{0, -half.y - far}, {2 * far, far}, planks},
                          Band{{-half.x - far / 2, wall}, {far, half.y - wall}, wainscot},
                          Band{{half.x + far / 2, wall}, {far, half.y - wall}, wainscot},
                          Band{{-half.x - far / 2, -half.y}, {far, half.y + wall}, planks},
                          Band{{half.x + far / 2, -half.y}, {far, half.y + wall}, planks}}) {
      Sprite& band = Picture(salon_, "BackdropEdge", "", b.size, -2);
      band.color = b.color;
      band.GetNode().SetPosition(b.at);
    }
  }

  void Decoration(const Json& j) {
    Reader r{"decoration"};
    Vec2 at, size;
    if (!r.Vec(j, "at", at) || !r.Vec(j, "size", size)) return;
    Sprite& sprite = Picture(salon_, "Decoration", r.Str(j, "picture"), size,
                             static_cast<int>(Number(j, "sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y)))));
    sprite.GetNode().SetPosition(at);
  }

  void Point(const Json& j) {
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    Reader r{"point " + name};
    Vec2 at;
    if (name.empty()) {
      r.Fail("no name");
      return;
    }
    if (!r.Vec(j, "at", at)) return;
    Node& node = salon_.AddChild(name);
    node.SetPosition(at);
    PathPoint& point = node.AddComponent<PathPoint>();
    point.sortingOrder = static_cast<int>(Number(j, "sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y))));
    Register(name, point, j);
  }

  void Station(const Json& j) {
    const std::string name = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    Reader r{"station " + name};
    if (name.empty()) {
      r.Fail("no name");
      return;
    }
    Vec2 at, stand;
    InteractableTag tag{};
    if (!r.Vec(j, "at", at) || !r.Vec(j, "stand", stand) || !r.Enum(j, "tag", tag)) return;
    const std::string kind = r.Str(j, "kind");
    InteractableNode* station = nullptr;
    if (kind == "reception") station = Counter(r, j, name, at);
    else if (kind == "bath" || kind == "grooming") station = Service(r, j, name, at, kind == "bath");
    else if (kind == "food") station = Food(r, j, name, at);
    else if (kind == "shelf") station = Shelf(r, j, name, at);
    else if (kind == "spawner") station = Spawner(r, j, name, at);
    else r.Fail("unknown kind \"" + kind + "\"");
    if (!station) return;
    station->interactableTag = tag;
    Node& location = station->GetNode().AddChild("Stand");
    location.SetPosition(stand);
    station->locationObject = location;
    station->sortingOrder = static_cast<int>(Number(j, "sortingOrder", static_cast<float>(SalonLoader::DepthOrder(stand.y))));
    Register(name, *station, j);
  }

  void Door(const Json& document) {
    const std::pair<const char*, const char*> places[] = {{"visitorSpawnPoint", "VisitorSpawnPoint"}, {"visitorExit", "VisitorExit"}};
    for (const auto& [key, node] : places) {
      Vec2 at;
      if (Reader{key}.Vec(document, key, at)) salon_.AddChild(node).SetPosition(at);
    }
  }

  void Pets(const Json& list) {
    SpawnData& spawnData = with_.spawnData;
    if (!list.is_array()) return;
    for (const Json& j : list) {
      Reader r{"pet"};
      AnimalType type{};
      if (!j.is_object() || !r.Enum(j, "animalType", type)) continue;
      // A template set elsewhere (tests, the animated figures) stays.
      if (spawnData.GetAnimalPrefab(type)) continue;
      spawnData.animals.push_back({type, PetTemplate(type, with_.petFigure)});
    }
  }

  void Assistant(const Json& j) {
    Reader r{"assistant"};
    auto& navigation = salon_.AddComponent<NavigationSystem>();
    navigation.levelPathPointsContainer = salon_;
    assistant_.navigationSystem = navigation;

    const std::string spawn = j.is_object() ? r.Str(j, "spawn") : "";
    if (points_.count(spawn))
      assistant_.spawnPoint = points_[spawn];
    else
      r.Fail("spawn point \"" + spawn + "\" is not a point of the salon");

    Node& node = assistant_.GetNode();
    if (!assistant_.inventory) {
      auto& hands = node.AddChild("Hands").AddComponent<InventoryController>();
      std::vector<Vec2> at{{-0.36f, 0.9f}, {0.36f, 0.9f}};
      if (j.is_object() && j.contains("hands") && j["hands"].is_array() && j["hands"].size() == 2)
        for (size_t i = 0; i < 2; ++i) {
          const Json& h = j["hands"][i];
          if (h.is_array() && h.size() == 2 && h[0].is_number() && h[1].is_number()) at[i] = {h[0].get<float>(), h[1].get<float>()};
        }
      const char* names[] = {"LeftHand", "RightHand"};
      for (size_t i = 0; i < 2; ++i) {
        Node& hand = hands.GetNode().AddChild(names[i]);
        hand.SetLocalPosition(at[i]);
        Slot& slot = hand.AddComponent<Slot>();
        slot.playAnimalAnimations = false;
        hands.AddSlot(slot, nullptr);
      }
      assistant_.inventory = hands;
    }
  }

  // Links by name once every point exists.
  void Link() {
    for (auto& [name, links] : links_) {
      for (const auto& to : links) {
        auto it = points_.find(to);
        if (it == points_.end()) {
          Log::Error("salon: " + name + " links to unknown point \"" + to + "\"; link skipped");
          continue;
        }
        points_[name]->connectedPoints.emplace_back(it->second);
      }
    }
  }

  int Stations() const { return stations_; }

 private:
  void Register(const std::string& name, PathPoint& point, const Json& j) {
    if (points_.count(name)) Log::Error("salon: two points are named \"" + name + "\"; links go to the last one");
    points_[name] = &point;
    std::vector<std::string>& links = links_[name];
    if (j.contains("links") && j["links"].is_array())
      for (const Json& l : j["links"])
        if (l.is_string()) links.push_back(l.get<std::string>());
  }

  Node& StationNode(const std::string& name, Vec2 at) {
    Node& node = salon_.AddChild(name);
    node.SetPosition(at);
    ++stations_;
    return node;
  }

  Node& Upgrades() {
    if (!upgrades_) upgrades_ = &salon_.AddChild("Upgrades");
    return *upgrades_;
  }

  void Finish(InteractableNode& station, const StationLook& look, std::optional<Vec2> badgeAt = std::nullopt) {
    BadgeAndTimer(station, look.size.y, badgeAt);
    Touchable(station, look.size);
  }

  InteractableNode* Counter(const Reader& r, const Json& j, const std::string& name, Vec2 at) {
    if (!with_.receptionCounter) {
      r.Fail("no reception counters can be made here");
      return nullptr;
    }
    Node& node = StationNode(name, at);
    InteractableNode& counter = with_.receptionCounter(node);
    const int order = SalonLoader::DepthOrder(at.y);
    const StationLook look{"art/salon/reception_counter.svg", "", {2.0f, 1.5f}};
    Picture(node, "Picture", look.idle, look.size, order);
    const Json places = j.contains("places") ? j["places"] : Json::object();
    float feet = 0.55f;  // where the visitor stands, above the counter's foot
    for (const char* place : {"SpawnPlace", "CounterPlace", "PetPlace", "CoinsPlace"}) {
      Vec2 p;
      if (!r.Vec(places, place, p)) continue;
      Node& child = node.AddChild(place);
      child.SetPosition(p);
      if (std::string(place) == "CounterPlace") feet = p.y - at.y;
    }
    // The visitor stands behind the counter top and the pet sits on it: the badge goes on the
    // counter's front, just below the visitor's feet.
    Finish(counter, look, Vec2{-0.45f, feet - NavigationMarkerView::WIDE_SIZE.y / 2 - 0.02f});
    return &counter;
  }

  InteractableNode* Service(const Reader& r, const Json& j, const std::string& name, Vec2 at, bool bath) {
    ServiceType service{};
    if (!r.Enum(j, "service", service)) return nullptr;
    Vec2 slotAt;
    const Json settings = j.contains("slot") ? j["slot"] : Json::object();
    if (!r.Vec(settings, "at", slotAt)) return nullptr;
    Node& node = StationNode(name, at);
    auto& station = node.AddComponent<ServiceNode>();
    station.serviceType = service;
    const int order = SalonLoader::DepthOrder(at.y);
    const StationLook look = bath ? StationLook{"art/salon/bath.svg", "art/salon/bath_working.svg", {2.4f, 1.9f}}
                                  : StationLook{"art/salon/grooming_table.svg", "art/salon/grooming_table_working.svg", {2.2f, 1.7f}};
    if (bath) {
      Animator& tub = AnimatedPicture(node, look.idle, look.working, look.size, order,
                                      Controller({State("Idle", 1.0f, true),
                                                  State("StartService", 1.2f, true, {Mark(0.1f, "StartWaterAnimation"), Mark(0.6f, "NextBlick")}),
                                                  State("FinishService", 0.4f, false)},
                                                 {BackToIdle("FinishService")}),
                                      {"StartService"});
      auto& view = node.AddComponent<BathServiceView>();
      view.bathAnimator = tub;
      tub.GetNode().AddComponent<BathAnimationConnector>().bathServiceView = view;
      station.serviceView = view;
    } else {
      Animator& tool = AnimatedPicture(node, look.idle, look.working, look.size, order,
                                       Controller({State("Idle", 1.0f, true),
                                                   State("Active", 0.8f, true, {Mark(0.3f, "NextSmoke"), Mark(0.7f, "NextFurs")})}),
                                       {"Active"});
      auto& view = node.AddComponent<GroomingServiceView>();
      view.toolAnimator = tool;
      tool.GetNode().AddComponent<GroomingAnimationConnector>().serviceView = view;
      station.serviceView = view;
    }
    station.animalSlot = MakeSlot(node, "AnimalSlot", slotAt, settings);
    station.audioSource = Sound(node, j, bath ? "audio/loop_bath.ogg" : "audio/loop_grooming.ogg");
    station.activeView = node.Find("Picture");
    ShownByUpgrade(Upgrades(), node, bath ? UpgradeType::Bath : UpgradeType::GroomingTable, Flag(j, "secondOne", false));
    Finish(station, look);
    return &station;
  }

  InteractableNode* Food(const Reader& r, const Json& j, const std::string& name, Vec2 at) {
    Node& node = StationNode(name, at);
    auto& food = node.AddComponent<FoodNode>();
    const int order = SalonLoader::DepthOrder(at.y);
    const StationLook look{"art/salon/food_dispenser.svg", "art/salon/food_dispenser_working.svg", {1.7f, 2.3f}};
    Animator& handle = AnimatedPicture(node, look.idle, look.working, look.size, order,
                                       Controller({State("Idle", 1.0f, true), State("Activate", 0.6f, true),
                                                   State("Deactivate", 0.3f, false)},
                                                  {BackToIdle("Deactivate")}),
                                       {"Activate"});
    auto& view = node.AddComponent<FoodDispenserView>();
    view.handle = handle;
    food.view = view;
    food.activeView = handle.GetNode();
    food.audioSource = Sound(node, j, "audio/loop_dispenser.ogg");
    food.packetPrefab = ItemTemplate(ItemType::FOOD, "food", UpgradeType::PetFood);
    const Json places = j.contains("packetPlaces") && j["packetPlaces"].is_array() ? j["packetPlaces"] : Json::array();
    if (places.size() != 2) r.Fail("\"packetPlaces\" needs two places (main, secondary)");
    for (size_t i = 0; i < places.size() && i < 2; ++i) {
      Vec2 p;
      if (!r.Vec(places[i], "at", p)) continue;
      Slot& slot = MakeSlot(node, i == 0 ? "MainPlace" : "SecondaryPlace", p, places[i]);
      Picture(slot.GetNode(), "Place", "art/salon/food_packet_place.svg", {1.1f, 0.44f}, slot.sortingOrder - 1);
      (i == 0 ? food.mainItemSlot : food.secondarySlot) = slot;
    }
    ShownByUpgrade(Upgrades(), node, UpgradeType::FoodDispenser, false);
    Finish(food, look);
    return &food;
  }

  InteractableNode* Shelf(const Reader& r, const Json& j, const std::string& name, Vec2 at) {
    ItemType item{};
    if (!r.Enum(j, "item", item) || item == ItemType::FOOD) {
      r.Fail("a shelf holds a toy: ITEM_1, ITEM_2 or ITEM_3");
      return nullptr;
    }
    Node& node = StationNode(name, at);
    auto& shelf = node.AddComponent<ShopNode>();
    shelf.shopItem = item;
    const std::string stem = "toy" + std::to_string(static_cast<int>(item) - static_cast<int>(ItemType::ITEM_1) + 1);
    shelf.itemPrefab = ItemTemplate(item, stem, UpgradeType::Toys);
    const int order = SalonLoader::DepthOrder(at.y);
    const StationLook look{"art/salon/shelf.svg", "", {1.6f, 2.0f}};
    shelf.activeView = &Picture(node, "Picture", look.idle, look.size, order).GetNode();
    // The toys on show follow the upgrade level, like the ones handed out.
    for (float x : {-0.38f, 0.38f}) {
      Sprite& toy = Picture(node, "Toy", "art/items/" + stem + "_1.svg", ITEM_SIZE, order + 1);
      toy.GetNode().SetLocalPosition({x, 1.02f});
      auto& upgradable = toy.GetNode().AddComponent<UpgradableObject>();
      upgradable.upgradeType = UpgradeType::Toys;
      UpgradableSprite pictures{toy, {}};
      for (int level = 1; level <= UPGRADE_PICTURES; ++level)
        pictures.sprites.push_back("art/items/" + stem + "_" + std::to_string(level) + ".svg");
      upgradable.upgradableSprites.push_back(std::move(pictures));
    }
    ShownByUpgrade(Upgrades(), node, UpgradeType::Toys, false);
    Finish(shelf, look);
    return &shelf;
  }

  InteractableNode* Spawner(const Reader& r, const Json& j, const std::string& name, Vec2 at) {
    AnimalType animal{};
    if (!r.Enum(j, "animal", animal)) return nullptr;
    Vec2 slotAt;
    const Json settings = j.contains("slot") ? j["slot"] : Json::object();
    if (!r.Vec(settings, "at", slotAt)) return nullptr;
    Node& node = StationNode(name, at);
    auto& spawner = node.AddComponent<SpawnNode>();
    spawner.animalToSpawn = animal;
    spawner.delayForSpawn = Number(j, "delayForSpawn", 3.0f);
    spawner.spawnData = &with_.spawnData;
    const int order = SalonLoader::DepthOrder(at.y);
    const StationLook look{"art/salon/pet_cushion.svg", "", {1.3f, 0.6f}};
    spawner.activeView = &Picture(node, "Picture", look.idle, look.size, order).GetNode();
    spawner.animalSlot = MakeSlot(node, "AnimalSlot", slotAt, settings);
    // The touch area covers the pet sitting on the cushion too.
    Finish(spawner, StationLook{look.idle, "", {1.3f, 1.4f}});
    return &spawner;
  }

  Node& salon_;
  AssistantController& assistant_;
  const SalonBuild& with_;
  Node* upgrades_ = nullptr;
  std::map<std::string, PathPoint*> points_;
  std::map<std::string, std::vector<std::string>> links_;
  int stations_ = 0;
};

}  // namespace

int SalonLoader::DepthOrder(float y) { return 100 - static_cast<int>(std::lround(y * 10.0f)); }

bool SalonLoader::Load(const std::filesystem::path& file, Node& salon, AssistantController& assistant,
                       const SalonBuild& with) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("salon: cannot read " + file.string() + "; the floor stays empty");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto document = ParseJson(text.str(), &error);
  if (!document || !document->is_object()) {
    Log::Error("salon: " + file.string() + " is " + (document ? "not a JSON object" : error) + "; the floor stays empty");
    return false;
  }
  return Build(*document, salon, assistant, with);
}

bool SalonLoader::Build(const Json& document, Node& salon, AssistantController& assistant, const SalonBuild& with) {
  // Authoring aids stay hidden in the game.
  DebugSettings& debug = DebugSettings::Instance();
  debug.showNavigationFrames = false;
  debug.showSlotsBorders = false;

  Builder builder(salon, assistant, with);
  builder.Backdrop(document.contains("backdrop") ? document["backdrop"] : Json());
  if (document.contains("decorations") && document["decorations"].is_array())
    for (const Json& j : document["decorations"])
      if (j.is_object()) builder.Decoration(j);
  builder.Door(document);
  if (document.contains("points") && document["points"].is_array())
    for (const Json& j : document["points"])
      if (j.is_object()) builder.Point(j);
  if (document.contains("stations") && document["stations"].is_array())
    for (const Json& j : document["stations"])
      if (j.is_object()) builder.Station(j);
  builder.Link();
  builder.Pets(document.contains("pets") ? document["pets"] : Json());
  builder.Assistant(document.contains("assistant") ? document["assistant"] : Json());
  Log::Info("salon: " + std::to_string(builder.Stations()) + " stations built");
  return builder.Stations() > 0;
}

}  // namespace pawlish
