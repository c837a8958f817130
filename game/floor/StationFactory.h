#pragma once
#include <optional>
// The station kinds of the salon record, each built by its factory beside its station
// (ServiceNodeFactory.cpp, FoodNodeFactory.cpp, …), and the pieces the factories share.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/io/ContentReader.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Template.h"
#include "game/core/EnumTable.h"
#include "game/core/Enums.h"

namespace pawlish {

class UpgradableObject;

class InteractableNode;
class Node;
class Slot;
class Sprite;
class StationAudioSource;
struct SalonBuild;

namespace salon {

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

struct StationLook {
  const char* idle;
  const char* working;
  Vec2 size;
};

constexpr int UPGRADE_PICTURES = 6;  // items/*_1 … *_6
constexpr Vec2 ITEM_SIZE{0.7f, 0.7f};
constexpr Vec2 BOTTOM{0.5f, 0.0f};

// Puts on `holder` the switch that gives `sprite` the item picture "art/items/<stem>_<n>.svg" of
// `ladder`'s upgrade level.
void FollowItemUpgrades(Node& holder, Sprite& sprite, const std::string& stem, UpgradeType ladder);

Sprite& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size, int order,
                Vec2 pivot = BOTTOM);
std::shared_ptr<AnimatorController> Controller(std::vector<AnimatorState> states,
                                               std::vector<AnimatorTransition> transitions = {},
                                               std::vector<AnimatorParameter> parameters = {});
AnimatorState State(const char* name, float length, bool loop, std::vector<AnimatorEvent> events = {});
AnimatorEvent Mark(float normalizedTime, const char* name);
AnimatorTransition BackToIdle(const char* from);
// The station's picture, swapped for its working one while `animator` plays a working state.
Animator& AnimatedPicture(Node& station, const std::string& idle, const std::string& working, Vec2 size, int order,
                          std::shared_ptr<AnimatorController> controller, std::vector<std::string> workingStates);
// The station's working loop: "sound" and "volume" in the record, else the kind's loop at full volume.
StationAudioSource& Sound(Node& station, const Reader& r, const char* fallback);
Slot& MakeSlot(Node& parent, const std::string& name, Vec2 at, const Reader& settings);
// The station is shown once its ladder opens it (the second bath and table by `numberOf`).
UpgradableObject& ShownByUpgrade(Node& upgrades, Node& station, UpgradeType type, bool secondOne);
// The station's picture follows its ladder: art/salon/<stem>.svg at the first level, then
// <stem>_2 … _6, and the same for its working picture.
void PicturesByLevel(UpgradableObject& upgradable, Node& station, const std::string& stem);
// An item whose floor and hand picture follows its ladder: items/<stem>_1 … _6.
Template ItemTemplate(ItemType type, std::string stem, UpgradeType ladder);

}  // namespace salon

// Where a factory builds its station: the station's entry in the record and the salon around it.
struct StationSite {
  const salon::Reader& entry;
  Vec2 at;
  const SalonBuild& with;
  std::function<Node&()> node;      // the station's node under the salon, counted as a station
  std::function<Node&()> upgrades;  // the salon's node of upgrade switches
  // The queue badge, the radial timer and the touch area every station has over its picture;
  // the badge goes to `badgeAt` when given.
  void Finish(InteractableNode& station, const salon::StationLook& look,
              std::optional<Vec2> badgeAt = std::nullopt) const;
};

// nullptr: the station is not built (the factory has said why in the log).
using StationFactory = InteractableNode* (*)(const StationSite& site);

// The "kind" of a station entry → its factory.
const std::map<std::string, StationFactory>& StationFactories();

InteractableNode* BuildReceptionCounter(const StationSite& site);  // ReceptionCounterFactory.cpp
InteractableNode* BuildBath(const StationSite& site);              // ServiceNodeFactory.cpp
InteractableNode* BuildGroomingTable(const StationSite& site);     // ServiceNodeFactory.cpp
InteractableNode* BuildFoodDispenser(const StationSite& site);     // FoodNodeFactory.cpp
InteractableNode* BuildShelf(const StationSite& site);             // ShopNodeFactory.cpp
InteractableNode* BuildSpawner(const StationSite& site);           // SpawnNodeFactory.cpp

}  // namespace pawlish
