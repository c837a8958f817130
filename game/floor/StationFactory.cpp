/*
 * Supplies the parts that station builders share and the table that maps a kind of station to its
 * builder. A builder makes the component and picture first, then calls StationSite::Finish, which
 * adds the badge and timer, the touch area and the press feedback. These steps find each other's
 * nodes by child name, such as "Picture", "Timer" and "Badge/Container", so renaming a child means
 * changing its lookups too. Level pictures are lists with level 1 at index 0.
 */
#include "game/floor/StationFactory.h"

#include "engine/input/Collider2D.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/DrawLayers.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/Item.h"
#include "game/floor/NavigationMarkerView.h"
#include "game/floor/SalonLoader.h"
#include "game/floor/Slot.h"
#include "game/floor/StationAudioSource.h"
#include "game/floor/StationFeedback.h"
#include "game/floor/StationPicture.h"
#include "game/floor/TimerView.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {
namespace {

// The badge with the station's queue numbers and the radial timer, above the picture; the badge
// goes to `badgeAt` when given.
void BadgeAndTimer(InteractableNode& station, float height, std::optional<Vec2> badgeAt) {
  // Badge and timer share a fixed layer, not the station's depth order, so their layer does not
  // depend on where the station stands.
  constexpr int order = FloorOrder::STATION_BADGE;
  Node& node = station.GetNode();
  Node& badge = node.AddChild("Badge");
  // For a bath of height 1.9 the badge defaults to (-0.55, 1.95), and the timer node goes to (0,
  // 2.3).
  badge.SetLocalPosition(badgeAt.value_or(Vec2{-0.55f, height + 0.05f}));
  auto& marker = badge.AddComponent<NavigationMarkerView>();
  Node& container = badge.AddChild("Container");
  marker.markerBack = &salon::Picture(container, "Back", NavigationMarkerView::ROUND_PICTURE,
                                      NavigationMarkerView::ROUND_SIZE, order, {0.5f, 0.5f});
  Node& label = container.AddChild("Number");
  label.SetDrawOrder(order + 1);
  label.AddComponent<UIRect>().size = {NavigationMarkerView::ROUND_TEXT_WIDTH, 44};
  Text& text = label.AddComponent<Text>();
  text.fontSize = 30;
  text.color = {0.45f, 0.27f, 0.16f, 1};
  marker.markerContainer = container;
  marker.markerText = text;
  // The container alone is hidden; the badge node with the marker component stays active.
  container.SetActive(false);

  Node& timerNode = node.AddChild("Timer");
  timerNode.SetLocalPosition({0.0f, height + 0.4f});
  salon::Picture(timerNode, "Back", "art/ui/timer_ring_back.svg", {0.7f, 0.7f}, order, {0.5f, 0.5f});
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

// The touch area over the picture sends taps to the station.
void Touchable(InteractableNode& station, Vec2 size) {
  Node& node = station.GetNode();
  auto& collider = node.AddComponent<Collider2D>();
  collider.size = size;
  // Raised by half the height so that the area starts at the node's origin: a height of 1.9 gives
  // an offset of 0.95 and covers 0 to 1.9.
  collider.offset = {0.0f, size.y * 0.5f};
  const Ref<InteractableNode> self(&station);
  node.AddComponent<PointerTarget>().onClick.Subscribe([self](const PointerEvent&) {
    if (self) self->OnTap();
  });
}

// The press halo behind the picture and the busy mark beside the timer.
void Feedback(InteractableNode& station, Vec2 size) {
  Node& node = station.GetNode();
  auto& feedback = node.AddComponent<StationFeedback>();
  Node* picture = node.Find("Picture");
  if (picture) {
    feedback.picture = picture;
    // The halo is 1.3 times as wide and 1.25 times as high as the size given to Finish, so 2.4 by
    // 1.9 gives 3.12 by 2.375. It draws one order below the picture.
    feedback.glow = &salon::Picture(node, "Glow", "art/ui/station_glow.svg", {size.x * 1.3f, size.y * 1.25f},
                                    picture->DrawOrder() - 1, {0.5f, 0.1f});
  }
  if (Node* timer = node.Find("Timer")) {
    feedback.timerRing = timer;
    Node& mark = node.AddChild("Busy");
    // Timer and mark are both children of the station's node, so the timer's local position can be
    // reused: (0, 2.3) puts the mark at (0.45, 2.52).
    mark.SetLocalPosition(timer->LocalPosition() + Vec2{0.45f, 0.22f});
    salon::Picture(mark, "Picture", "art/ui/busy_mark.svg", {0.42f, 0.42f}, FloorOrder::STATION_BADGE + 2, {0.5f, 0.5f});
    feedback.busyMark = mark;
  }
  if (Node* badge = node.Find("Badge/Container")) feedback.badge = badge;
  feedback.Attach(station);
}

}  // namespace

namespace salon {

Sprite& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size, int order, Vec2 pivot) {
  Node& node = parent.AddChild(name);
  node.SetDrawOrder(order);
  Sprite& sprite = node.AddComponent<Sprite>();
  sprite.picture = picture;
  sprite.size = size;
  sprite.pivot = pivot;
  return sprite;
}

std::shared_ptr<AnimatorController> Controller(std::vector<AnimatorState> states,
                                               std::vector<AnimatorTransition> transitions,
                                               std::vector<AnimatorParameter> parameters) {
  auto controller = std::make_shared<AnimatorController>();
  // Controllers made here start in Idle, so the state list has to contain a state of that name.
  controller->defaultState = "Idle";
  controller->states = std::move(states);
  controller->transitions = std::move(transitions);
  controller->parameters = std::move(parameters);
  return controller;
}

AnimatorState State(const char* name, float length, bool loop, std::vector<AnimatorEvent> events) {
  return MakeAnimatorState(name, length, loop, std::move(events));
}

AnimatorEvent Mark(float normalizedTime, const char* name) { return MakeAnimatorEvent(normalizedTime, name); }

AnimatorTransition BackToIdle(const char* from) {
  AnimatorTransition t;
  t.from = from;
  t.to = "Idle";
  t.onExitTime = true;
  return t;
}

// The Animator and the StationPicture sit on the picture's node, not the station's. The names in
// workingStates have to be states of the controller; the bath lists StartService alone, so
// FinishService is not among its working states.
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

StationAudioSource& Sound(Node& station, const Reader& r, const char* fallback) {
  auto& source = station.AddComponent<StationAudioSource>();
  source.clip = r.Str("sound", fallback);
  source.normalVolume = r.Number("volume", 1.0f);
  // Holds until RefreshVolume finds the player's save record and applies the sounds setting.
  source.volume = source.normalVolume;
  return source;
}

Slot& MakeSlot(Node& parent, const std::string& name, Vec2 at, const Reader& settings) {
  Node& node = parent.AddChild(name);
  // SetPosition, not SetLocalPosition: the record gives the slot's place on the floor, not an
  // offset from the station.
  node.SetPosition(at);
  Slot& slot = node.AddComponent<Slot>();
  // Unless the record says otherwise, two above a picture standing at the same y, which leaves
  // room for one layer between them.
  slot.sortingOrder = static_cast<int>(settings.Number("sortingOrder", static_cast<float>(SalonLoader::DepthOrder(at.y) + 2)));
  slot.flipToLeft = settings.Flag("flipToLeft", true);
  slot.playAnimalAnimations = settings.Flag("playAnimalAnimations", true);
  slot.showAnimalShadow = settings.Flag("showAnimalShadow", false);
  return slot;
}

UpgradableObject& ShownByUpgrade(Node& upgrades, Node& station, UpgradeType type, bool secondOne) {
  // The component lives on its own node under upgrades, so hiding the station's node, its
  // activeView, does not switch the component off too.
  auto& upgradable = upgrades.AddChild(station.Name()).AddComponent<UpgradableObject>();
  upgradable.upgradeType = type;
  upgradable.secondOne = secondOne;
  upgradable.activeView = station;
  return upgradable;
}

void PicturesByLevel(UpgradableObject& upgradable, Node& station, const std::string& stem) {
  Node* node = station.Find("Picture");
  StationPicture* picture = node ? node->GetComponent<StationPicture>() : nullptr;
  // A station built with plain Picture has no StationPicture and gets no level pictures.
  if (!picture) return;
  for (int level = 1; level <= UPGRADE_PICTURES; ++level) {
    // Level 1 has no suffix: the stem bath gives bath.svg and bath_working.svg, and level 2 gives
    // bath_2.svg and bath_working_2.svg.
    const std::string suffix = level == 1 ? "" : "_" + std::to_string(level);
    picture->idleByLevel.push_back("art/salon/" + stem + suffix + ".svg");
    picture->workingByLevel.push_back("art/salon/" + stem + "_working" + suffix + ".svg");
  }
  upgradable.stationPictures.push_back(picture);
}

void FollowItemUpgrades(Node& holder, Sprite& sprite, const std::string& stem, UpgradeType ladder) {
  auto& upgradable = holder.AddComponent<UpgradableObject>();
  upgradable.upgradeType = ladder;
  UpgradableSprite pictures{sprite, {}};
  // Item pictures carry the number at level 1 too, as in toy1_1.svg, unlike the station pictures.
  for (int level = 1; level <= UPGRADE_PICTURES; ++level)
    pictures.sprites.push_back("art/items/" + stem + "_" + std::to_string(level) + ".svg");
  upgradable.upgradableSprites.push_back(std::move(pictures));
}

Template ItemTemplate(ItemType type, std::string stem, UpgradeType ladder) {
  // The template can run after this call has returned, so it keeps its own copies of the type,
  // stem and ladder.
  return [type, stem = std::move(stem), ladder](Node& parent) -> Node& {
    Node& node = parent.AddChild(std::string("Item ") + ToString(type));
    Item& item = node.AddComponent<Item>();
    item.itemType = type;
    // Order 0 is a starting value; Slot::Insert sets the draw order when the item is put in a
    // slot.
    Sprite& sprite = Picture(node, "Picture", "art/items/" + stem + "_1.svg", ITEM_SIZE, 0);
    item.spriteRenderer = sprite;
    FollowItemUpgrades(node, sprite, stem, ladder);
    return node;
  };
}

}  // namespace salon

// The order matters: Feedback looks for the Timer and Badge/Container nodes that BadgeAndTimer
// adds, and for the Picture child that the builder must have made before.
void StationSite::Finish(InteractableNode& station, const salon::StationLook& look, std::optional<Vec2> badgeAt) const {
  BadgeAndTimer(station, look.size.y, badgeAt);
  Touchable(station, look.size);
  Feedback(station, look.size);
}

const std::map<std::string, StationFactory>& StationFactories() {
  // Built once, on the first call; later calls return the same map.
  static const std::map<std::string, StationFactory> kinds = {
      {"reception", BuildReceptionCounter}, {"bath", BuildBath},   {"grooming", BuildGroomingTable},
      {"food", BuildFoodDispenser},         {"shelf", BuildShelf}, {"spawner", BuildSpawner},
  };
  return kinds;
}

}  // namespace pawlish
