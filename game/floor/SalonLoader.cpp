/*
 * Reads the salon record and passes it to a Builder, which adds nodes under the salon section by
 * section. Points and stations are registered by name with their links still as text; Link turns
 * those names into neighbour pointers once both lists are done, so an entry may link to one
 * written after it. The assistant comes after them because its spawn point is looked up in the
 * same name table. A faulty point or station is reported and left out while the others are still
 * built.
 */
#include "game/floor/SalonLoader.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "game/base/DrawLayers.h"
#include "game/floor/Animal.h"
#include "game/floor/AssistantController.h"
#include "game/floor/BackdropSurround.h"
#include "game/floor/DebugSettings.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/InventoryController.h"
#include "game/floor/NavigationSystem.h"
#include "game/floor/Slot.h"
#include "game/floor/StationFactory.h"

namespace pawlish {

namespace {

using salon::Picture;
using salon::Reader;

Template PetTemplate(AnimalType type, const std::function<AnimalFigure&(Node&)>& figure) {
  // Type and figure are captured by copy, so the template stays usable after the SalonBuild it was
  // made from is gone.
  return [type, figure](Node& parent) -> Node& {
    Node& node = parent.AddChild(std::string("Pet ") + ToString(type));
    node.AddComponent<Animal>().animalType = type;
    if (figure) figure(node);
    return node;
  };
}


// Carries the state shared by the build steps: Register fills points_ and links_ under the same
// names, and Link and Assistant read them. It keeps references to the salon, the assistant and the
// SalonBuild, so it must not outlive them; Build uses it as a local.
class Builder {
 public:
  Builder(Node& salon, AssistantController& assistant, const SalonBuild& with)
      : salon_(salon), assistant_(assistant), with_(with) {}

  void Backdrop(const ContentReader& j) {
    const Reader r{j, "backdrop size"};
    Vec2 size{19.6f, 11.0f};
    // Without a backdrop object the size above stands.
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
    // The bands join up when `at` is read as the middle of a band's bottom edge. With the default
    // size, half is 9.8 by 5.5: the ceiling runs from y 5.5 up to 45.5, the lower planks from
    // -45.5 to -5.5, and each side is split at 0.88 into 4.62 of wainscot above 6.38 of planks.
    // The left side bands are centred on x -29.8 and so end at -9.8, the picture's edge.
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
    // Both are required; without either, the decoration is left out.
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
    // Unless the record sets an order, it follows from the point's height.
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
    // Checked before the factory runs, so an entry rejected here leaves no node behind.
    if (!r.Vec("at", at) || !r.Vec("stand", stand) || !r.Enum("tag", tag)) return;
    const std::string kind = r.Str("kind");
    const auto factory = StationFactories().find(kind);
    if (factory == StationFactories().end()) {
      r.Fail(j["kind"], "unknown kind \"" + kind + "\"");
      return;
    }
    // The nodes are made only when the factory asks for them: a factory that gives up first, as
    // the reception counter's does when it has no maker, leaves no empty node and is not counted.
    // The lambdas refer to locals of this call, so the site must not be kept after the factory
    // returns.
    const StationSite site{r, at, with_, [&]() -> Node& { return StationNode(name, at); },
                           [&]() -> Node& { return Upgrades(); }};
    InteractableNode* station = factory->second(site);
    if (!station) return;
    station->interactableTag = tag;
    Node& location = station->GetNode().AddChild("Stand");
    location.SetPosition(stand);
    // PathPoint::Position reads this node, so link lengths are measured to where the assistant
    // stands and not to the station's own place.
    station->locationObject = location;
    if (j["beside"].Exists()) r.Vec("beside", station->besideOffset);
    // Taken from the standing place, not from `at`, as this is the order the assistant takes on
    // the way there.
    station->sortingOrder = static_cast<int>(r.Number("sortingOrder", static_cast<float>(SalonLoader::DepthOrder(stand.y))));
    Register(name, *station, j);
  }

  void Door(const ContentReader& document) {
    const std::pair<const char*, const char*> places[] = {{"visitorSpawnPoint", "VisitorSpawnPoint"}, {"visitorExit", "VisitorExit"}};
    for (const auto& [key, node] : places) {
      Vec2 at;
      // Either place may be missing; its node is then simply not made.
      if (Reader::Vec(document[key], at, "")) salon_.AddChild(node).SetPosition(at);
    }
  }

  void Pets(const ContentReader& list) {
    SpawnData& spawnData = with_.spawnData;
    for (size_t i = 0; i < list.Size(); ++i) {
      const Reader r{list[i], "pet"};
      AnimalType type{};
      // An entry that is not an object or has no usable type is skipped without stopping the list.
      if (!r.entry.IsObject() || !r.Enum("animalType", type)) continue;
      // A template set elsewhere (tests, the animated figures) stays.
      if (spawnData.GetAnimalPrefab(type)) continue;
      spawnData.animals.push_back({type, PetTemplate(type, with_.petFigure)});
    }
  }

  void Assistant(const ContentReader& j) {
    const Reader r{j, "assistant spawn point"};
    auto& navigation = salon_.AddComponent<NavigationSystem>();
    // Only the container is set here. The graph is not built by this step, so LoadPathNodes and
    // Setup still have to run before paths can be found.
    navigation.levelPathPointsContainer = salon_;
    assistant_.navigationSystem = navigation;

    const std::string spawn = r.Str("spawn");
    // Tested with count first, because operator[] would add a null point under an unknown name.
    if (points_.count(spawn))
      assistant_.spawnPoint = points_[spawn];
    else
      r.Fail(j["spawn"], "\"" + spawn + "\" is not a point of the salon");

    Node& node = assistant_.GetNode();
    // An assistant that already has an inventory keeps it, and the record's hand positions are
    // then not read.
    if (!assistant_.inventory) {
      auto& hands = node.AddChild("Hands").AddComponent<InventoryController>();
      std::vector<Vec2> at{{-0.36f, 0.9f}, {0.36f, 0.9f}};
      // The record replaces the default positions only when it lists exactly two hands.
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
    // Each name here also has an entry in points_, since Register fills both maps together. Links
    // are added one way, as written; NavigationSystem adds the opposite direction when it builds
    // the graph. An unknown name costs only that one link.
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
    // With a repeated name the later point takes over the entry, and the links of both are
    // gathered in one list that goes to it.
    points_[name] = &point;
    auto& links = links_[name];
    const ContentReader list = j["links"];
    for (size_t i = 0; i < list.Size(); ++i)
      if (list[i].Value()->is_string()) links.emplace_back(list[i].Value()->get<std::string>(), list[i].Where());
  }

  Node& StationNode(const std::string& name, Vec2 at) {
    Node& node = salon_.AddChild(name);
    node.SetPosition(at);
    // Counted when a factory asks for its node; this count decides whether Build reports success.
    ++stations_;
    return node;
  }

  Node& Upgrades() {
    // Made at the first request and then shared by the stations that ask for it.
    if (!upgrades_) upgrades_ = &salon_.AddChild("Upgrades");
    return *upgrades_;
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

// One step of order per tenth of a unit, rounded: y 1.26 gives DEPTH_ZERO - 13 and y -2 gives
// DEPTH_ZERO + 20, so the lower one gets the higher order.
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
  // Only the file's name is passed on, since Build uses it just to label messages about entries.
  return Build(*document, salon, assistant, with, file.filename().string());
}

bool SalonLoader::Build(const Json& json, Node& salon, AssistantController& assistant, const SalonBuild& with,
                        const std::string& file) {
  const ContentReader document(json, file);
  // Authoring aids stay hidden in the game.
  DebugSettings& debug = DebugSettings::Instance();
  // Set before any node is built, because PathPoint::Start and ServiceNode::OnEnable read these
  // flags when they run.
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
  // False when no station was built, even though the backdrop, points and assistant parts may
  // already be in the salon by then.
  return builder.Stations() > 0;
}

}  // namespace pawlish
