#include "game/floor/SalonLoader.h"

#include <cmath>
#include <fstream>
#include <map>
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
#include "game/base/DrawLayers.h"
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

// Bad entries are skipped with a log line saying where they are; the rest of the salon is still
// built.  `subject` is what the entry builds ("station Bath1"), named in the line.
struct Reader {
  ContentReader entry;
  std::string subject;
  bool Fail(const ContentReader& at, const std::string& what) const { return Fail(at, what, subject); }
  static bool Fail(const ContentReader& at, const std::string& what, const std::string& skipped) {
    Log::Error(at.Message(what) + "; " + (skipped.empty() ? "" : skipped + " ") + "skipped");
    return false;
  }
  bool Vec(const ContentReader& v, Vec2& out) const { return Vec(v, out, subject); }
  static bool Vec(const ContentReader& v, Vec2& out, const std::string& skipped) {
    std::string error;
    return v.ReadPair(out.x, out.y, error) || Fail(v, error, skipped);
  }
  bool Vec(const char* key, Vec2& out) const { return Vec(entry[key], out); }
  std::string Str(const char* key, const std::string& fallback = {}) const { return entry[key].Or(fallback); }
  template <class E>
  bool Enum(const char* key, E& out) const {
    const std::string text = Str(key);
    if (!TryParse(text, out)) return Fail(entry[key], "not a known value: \"" + text + "\"");
    return true;
  }
  float Number(const char* key, float fallback) const { return entry[key].Or(fallback); }
  bool Flag(const char* key, bool fallback) const { return entry[key].Or(fallback); }
};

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

// The badge with the station's queue numbers and the radial timer, above the picture.
void BadgeAndTimer(InteractableNode& station, float height) {
  constexpr int order = FloorOrder::STATION_BADGE;
  Node& node = station.GetNode();
  Node& badge = node.AddChild("Badge");
  badge.SetLocalPosition({-0.55f, height + 0.05f});
  auto& marker = badge.AddComponent<NavigationMarkerView>();
  Node& container = badge.AddChild("Container");
  Picture(container, "Back", "art/ui/badge.svg", {0.62f, 0.62f}, order, {0.5f, 0.5f});
  Node& label = container.AddChild("Number");
  label.SetDrawOrder(order + 1);
  label.AddComponent<UIRect>().size = {120, 60};
  Text& text = label.AddComponent<Text>();
  text.fontSize = 30;
  text.color = {0.45f, 0.27f, 0.16f, 1};
  marker.markerContainer = container;
  marker.markerText = text;
  container.SetActive(false);

  Node& timerNode = node.AddChild("Timer");
  timerNode.SetLocalPosition({0.0f, height + 0.4f});
  Picture(timerNode, "Back", "art/ui/timer_ring_back.svg", {0.7f, 0.7f}, order, {0.5f, 0.5f});
  Node& fill = timerNode.AddChild("Fill");
  fill.SetDrawOrder(order + 1);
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
StationAudioSource& Sound(Node& station, const Reader& r, const char* fallback) {
  auto& source = station.AddComponent<StationAudioSource>();
  source.clip = r.Str("sound", fallback);
  source.normalVolume = r.Number("volume", 1.0f);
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

Slot& MakeSlot(Node& parent, const std::string& name, Vec2 at, const Reader& settings) {
  Node& node = parent.AddChild(name);
  node.SetPosition(at);
  Slot& slot = node.AddComponent<Slot>();
  slot.sortingOrder = static_cast<int>(settings.Number("sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y) + 2)));
  slot.flipToLeft = settings.Flag("flipToLeft", true);
  slot.playAnimalAnimations = settings.Flag("playAnimalAnimations", true);
  slot.showAnimalShadow = settings.Flag("showAnimalShadow", false);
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

  void Backdrop(const ContentReader& j) {
    const Reader r{j, "backdrop size"};
    Vec2 size{19.6f, 11.0f};
    if (j.IsObject()) r.Vec("size", size);
    const std::string picture = r.Str("picture", "art/salon/background.svg");
    Sprite& backdrop = Picture(salon_, "Backdrop", picture, size, FloorOrder::BACKDROP, {0.5f, 0.5f});
    // The same room, wider and taller, around the picture: the zoomed-out main screen and squarer
    // windows see past the picture's edges.
    Vec2 surroundSize{32.0f, 17.0f};
    if (j["surroundSize"].Exists()) Reader::Vec(j["surroundSize"], surroundSize, "backdrop surround size");
    const std::string surround = r.Str("surround", "art/salon/surround.svg");
    Sprite& surroundPicture = Picture(salon_, "BackdropSurround", surround, surroundSize, FloorOrder::BACKDROP_SURROUND, {0.5f, 0.5f});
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
      Sprite& band = Picture(salon_, "BackdropEdge", "", b.size, FloorOrder::BACKDROP_EDGES);
      band.color = b.color;
      band.GetNode().SetPosition(b.at);
    }
  }

  void Decoration(const ContentReader& j) {
    const Reader r{j, "decoration"};
    Vec2 at, size;
    if (!r.Vec("at", at) || !r.Vec("size", size)) return;
    Sprite& sprite = Picture(salon_, "Decoration", r.Str("picture"), size,
                             static_cast<int>(r.Number("sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y)))));
    sprite.GetNode().SetPosition(at);
  }

  void Point(const ContentReader& j) {
    const std::string name = j["name"].Or(std::string());
    const Reader r{j, name.empty() ? "point" : "point " + name};
    Vec2 at;
    if (name.empty()) {
      r.Fail(j["name"], "no name");
      return;
    }
    if (!r.Vec("at", at)) return;
    Node& node = salon_.AddChild(name);
    node.SetPosition(at);
    PathPoint& point = node.AddComponent<PathPoint>();
    point.sortingOrder = static_cast<int>(r.Number("sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y))));
    Register(name, point, j);
  }

  void Station(const ContentReader& j) {
    const std::string name = j["name"].Or(std::string());
    const Reader r{j, name.empty() ? "station" : "station " + name};
    if (name.empty()) {
      r.Fail(j["name"], "no name");
      return;
    }
    Vec2 at, stand;
    InteractableTag tag{};
    if (!r.Vec("at", at) || !r.Vec("stand", stand) || !r.Enum("tag", tag)) return;
    const std::string kind = r.Str("kind");
    InteractableNode* station = nullptr;
    if (kind == "reception") station = Counter(r, name, at);
    else if (kind == "bath" || kind == "grooming") station = Service(r, name, at, kind == "bath");
    else if (kind == "food") station = Food(r, name, at);
    else if (kind == "shelf") station = Shelf(r, name, at);
    else if (kind == "spawner") station = Spawner(r, name, at);
    else r.Fail(j["kind"], "unknown kind \"" + kind + "\"");
    if (!station) return;
    station->interactableTag = tag;
    Node& location = station->GetNode().AddChild("Stand");
    location.SetPosition(stand);
    station->locationObject = location;
    station->sortingOrder = static_cast<int>(r.Number("sortingOrder", static_cast<float>(SalonLoader::DepthOrder(stand.y))));
    Register(name, *station, j);
  }

  void Door(const ContentReader& document) {
    const std::pair<const char*, const char*> places[] = {{"visitorSpawnPoint", "VisitorSpawnPoint"}, {"visitorExit", "VisitorExit"}};
    for (const auto& [key, node] : places) {
      Vec2 at;
      if (Reader::Vec(document[key], at, "")) salon_.AddChild(node).SetPosition(at);
    }
  }

  void Pets(const ContentReader& list) {
    SpawnData& spawnData = with_.spawnData;
    for (size_t i = 0; i < list.Size(); ++i) {
      const Reader r{list[i], "pet"};
      AnimalType type{};
      if (!r.entry.IsObject() || !r.Enum("animalType", type)) continue;
      // A template set elsewhere (tests, the animated figures) stays.
      if (spawnData.GetAnimalPrefab(type)) continue;
      spawnData.animals.push_back({type, PetTemplate(type, with_.petFigure)});
    }
  }

  void Assistant(const ContentReader& j) {
    const Reader r{j, "assistant spawn point"};
    auto& navigation = salon_.AddComponent<NavigationSystem>();
    navigation.levelPathPointsContainer = salon_;
    assistant_.navigationSystem = navigation;

    const std::string spawn = r.Str("spawn");
    if (points_.count(spawn))
      assistant_.spawnPoint = points_[spawn];
    else
      r.Fail(j["spawn"], "\"" + spawn + "\" is not a point of the salon");

    Node& node = assistant_.GetNode();
    if (!assistant_.inventory) {
      auto& hands = node.AddChild("Hands").AddComponent<InventoryController>();
      std::vector<Vec2> at{{-0.36f, 0.9f}, {0.36f, 0.9f}};
      if (j["hands"].Size() == 2)
        for (size_t i = 0; i < 2; ++i) {
          std::string ignored;
          j["hands"][i].ReadPair(at[i].x, at[i].y, ignored);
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
      for (const auto& [to, where] : links) {
        auto it = points_.find(to);
        if (it == points_.end()) {
          Log::Error(where + ": " + name + " links to unknown point \"" + to + "\"; link skipped");
          continue;
        }
        points_[name]->connectedPoints.emplace_back(it->second);
      }
    }
  }

  int Stations() const { return stations_; }

 private:
  void Register(const std::string& name, PathPoint& point, const ContentReader& j) {
    if (points_.count(name))
      Log::Error(j["name"].Message("two points are named \"" + name + "\"; links go to the last one"));
    points_[name] = &point;
    auto& links = links_[name];
    const ContentReader list = j["links"];
    for (size_t i = 0; i < list.Size(); ++i)
      if (list[i].Value()->is_string()) links.emplace_back(list[i].Value()->get<std::string>(), list[i].Where());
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

  void Finish(InteractableNode& station, const StationLook& look) {
    BadgeAndTimer(station, look.size.y);
    Touchable(station, look.size);
  }

  InteractableNode* Counter(const Reader& r, const std::string& name, Vec2 at) {
    if (!with_.receptionCounter) {
      r.Fail(r.entry["kind"], "no reception counters can be made here");
      return nullptr;
    }
    Node& node = StationNode(name, at);
    InteractableNode& counter = with_.receptionCounter(node);
    const int order = SalonLoader::DepthOrder(at.y);
    const StationLook look{"art/salon/reception_counter.svg", "", {2.0f, 1.5f}};
    Picture(node, "Picture", look.idle, look.size, order);
    for (const char* place : {"SpawnPlace", "CounterPlace", "PetPlace", "CoinsPlace"}) {
      Vec2 p;
      if (!Reader::Vec(r.entry["places"][place], p, place)) continue;
      node.AddChild(place).SetPosition(p);
    }
    Finish(counter, look);
    return &counter;
  }

  InteractableNode* Service(const Reader& r, const std::string& name, Vec2 at, bool bath) {
    ServiceType service{};
    if (!r.Enum("service", service)) return nullptr;
    Vec2 slotAt;
    const Reader settings{r.entry["slot"], r.subject};
    if (!settings.Vec("at", slotAt)) return nullptr;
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
    station.audioSource = Sound(node, r, bath ? "audio/loop_bath.ogg" : "audio/loop_grooming.ogg");
    station.activeView = node.Find("Picture");
    ShownByUpgrade(Upgrades(), node, bath ? UpgradeType::Bath : UpgradeType::GroomingTable, r.Flag("secondOne", false));
    Finish(station, look);
    return &station;
  }

  InteractableNode* Food(const Reader& r, const std::string& name, Vec2 at) {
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
    food.audioSource = Sound(node, r, "audio/loop_dispenser.ogg");
    food.packetPrefab = ItemTemplate(ItemType::FOOD, "food", UpgradeType::PetFood);
    const ContentReader places = r.entry["packetPlaces"];
    if (places.Size() != 2) Reader::Fail(places, "needs two places (main, secondary)", "");
    for (size_t i = 0; i < places.Size() && i < 2; ++i) {
      const char* place = i == 0 ? "MainPlace" : "SecondaryPlace";
      const Reader settings{places[i], place};
      Vec2 p;
      if (!settings.Vec("at", p)) continue;
      Slot& slot = MakeSlot(node, place, p, settings);
      Picture(slot.GetNode(), "Place", "art/salon/food_packet_place.svg", {1.1f, 0.44f}, slot.sortingOrder - 1);
      (i == 0 ? food.mainItemSlot : food.secondarySlot) = slot;
    }
    ShownByUpgrade(Upgrades(), node, UpgradeType::FoodDispenser, false);
    Finish(food, look);
    return &food;
  }

  InteractableNode* Shelf(const Reader& r, const std::string& name, Vec2 at) {
    ItemType item{};
    if (!TryParse(r.Str("item"), item) || item == ItemType::FOOD) {
      r.Fail(r.entry["item"], "a shelf holds a toy: ITEM_1, ITEM_2 or ITEM_3");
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

  InteractableNode* Spawner(const Reader& r, const std::string& name, Vec2 at) {
    AnimalType animal{};
    if (!r.Enum("animal", animal)) return nullptr;
    Vec2 slotAt;
    const Reader settings{r.entry["slot"], r.subject};
    if (!settings.Vec("at", slotAt)) return nullptr;
    Node& node = StationNode(name, at);
    auto& spawner = node.AddComponent<SpawnNode>();
    spawner.animalToSpawn = animal;
    spawner.delayForSpawn = r.Number("delayForSpawn", 3.0f);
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
  // Each point's links: the name linked to and where the link is written.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> links_;
  int stations_ = 0;
};

}  // namespace

int SalonLoader::DepthOrder(float y) { return FloorOrder::DEPTH_ZERO - static_cast<int>(std::lround(y * 10.0f)); }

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
  return Build(*document, salon, assistant, with, file.filename().string());
}

bool SalonLoader::Build(const Json& json, Node& salon, AssistantController& assistant, const SalonBuild& with,
                        const std::string& file) {
  const ContentReader document(json, file);
  // Authoring aids stay hidden in the game.
  DebugSettings& debug = DebugSettings::Instance();
  debug.showNavigationFrames = false;
  debug.showSlotsBorders = false;

  Builder builder(salon, assistant, with);
  builder.Backdrop(document["backdrop"]);
  // Entries that are not objects are not content: passed over without a word.
  const auto each = [&](const char* list, auto build) {
    const ContentReader entries = document[list];
    for (size_t i = 0; i < entries.Size(); ++i)
      if (entries[i].IsObject()) build(entries[i]);
  };
  each("decorations", [&](const ContentReader& j) { builder.Decoration(j); });
  builder.Door(document);
  each("points", [&](const ContentReader& j) { builder.Point(j); });
  each("stations", [&](const ContentReader& j) { builder.Station(j); });
  builder.Link();
  builder.Pets(document["pets"]);
  builder.Assistant(document["assistant"]);
  Log::Info("salon: " + std::to_string(builder.Stations()) + " stations built");
  return builder.Stations() > 0;
}

}  // namespace pawlish
