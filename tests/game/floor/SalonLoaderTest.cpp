/*
 * Builds salons through SalonLoader, from the shipped salon.json and from small broken JSON texts,
 * and checks what stands on the floor afterwards. The fixture tests work on a bare level node:
 * they load, build the walk graph where routes matter, then look stations up by tag. The
 * MainSceneSalon tests build the whole main scene instead and drive the shipped stations by taps,
 * clicks and ticks. Asserted numbers such as station counts belong to the shipped content, so a
 * change to salon.json can call for a change here.
 */
#include "game/floor/SalonLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/UIRect.h"
#include "game/floor/NavigationMarkerView.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Sprite.h"
#include "game/app/MainScene.h"
#include "game/floor/AssistantController.h"
#include "game/floor/FoodNode.h"
#include "game/floor/InventorySlotView.h"
#include "game/floor/ShopNode.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/NavigationSystem.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/SpawnNode.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/presentation/CharacterFigures.h"
#include "game/level/VisitorTemplates.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// The shipped salon, built the way the main scene builds it.
class SalonLoaderTest : public FloorFixture {
 protected:
  // As the main scene builds it: animated pets and the level's reception counters.
  SalonBuild With() {
    // Loading fills `pets`, which a test asks for templates afterwards. The last maker supplies
    // the reception counters; without it they are skipped.
    return {pets, AddAnimalFigure, [](Node& node) -> InteractableNode& { return node.AddComponent<ReceptionCounterNode>(); }};
  }
  bool LoadShipped() { return SalonLoader::Load(game.ContentPath("salon.json"), salon, *assistant, With()); }
  // The parse result is dereferenced unchecked, so the text must be valid JSON; what is broken in
  // these tests is the content.
  bool Build(const char* text) { return SalonLoader::Build(*ParseJson(text), salon, *assistant, With()); }

  std::vector<InteractableNode*> Stations() const {
    std::vector<InteractableNode*> found;
    // `true` takes in switched-off nodes too, so a hidden second bath is still found.
    salon.GetComponentsInChildren<InteractableNode>(found, true);
    return found;
  }
  // Gives the first match, which for RECEPTION is one of three, or nullptr.
  InteractableNode* Tagged(InteractableTag tag) const {
    for (InteractableNode* s : Stations())
      if (s->interactableTag == tag) return s;
    return nullptr;
  }
  // Points reachable from `start` over the graph as built now.
  std::set<int> Reachable(const PathPoint& start) const {
    const NavigationSystem& nav = *assistant->navigationSystem;
    // A search with an open list. A point is marked as seen when it is pushed, so loops in the
    // graph end and no point is expanded twice. The start counts as reachable.
    std::set<int> seen{nav.IndexOf(&start)};
    std::vector<int> open{nav.IndexOf(&start)};
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      for (const auto& c : nav.graph[static_cast<size_t>(at)])
        if (seen.insert(c.indexTo).second) open.push_back(c.indexTo);
    }
    return seen;
  }
  // The graph takes up which stations are on when it is built, so call this after hiding or
  // showing them.
  void BuildGraph() {
    assistant->navigationSystem->LoadPathNodes();
    assistant->navigationSystem->Setup();
  }

  SpawnData pets;
  Node& levelNode = Root().AddChild("Level");
  Node& salon = levelNode.AddChild("Salon");
  AssistantController* assistant = &levelNode.AddChild("Assistant").AddComponent<AssistantController>();
};

TEST_F(SalonLoaderTest, ShippedSalonHasEveryStationWithItsPlaces) {
  ASSERT_TRUE(LoadShipped());
  // A tag without a station reads as 0 here, so a missing one fails its count and does not stop
  // the test.
  std::map<InteractableTag, int> tags;
  for (InteractableNode* s : Stations()) ++tags[s->interactableTag];
  using enum InteractableTag;
  EXPECT_EQ(tags[RECEPTION], 3);
  for (InteractableTag tag : {FOOD, ITEM_1, ITEM_2, ITEM_3, BATH1, BATH2, GROOMING1, GROOMING2, SPAWNER1, SPAWNER2, SPAWNER3})
    EXPECT_EQ(tags[tag], 1) << ToString(tag);

  // The counters come first in the hierarchy, each with the places the reception reads.
  const auto stations = Stations();
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(stations[i]->interactableTag, RECEPTION);
    for (const char* place : {"SpawnPlace", "CounterPlace", "PetPlace", "CoinsPlace"})
      EXPECT_NE(stations[i]->GetNode().Find(place), nullptr) << stations[i]->GetNode().Name() << " " << place;
  }
  EXPECT_NE(salon.Find("VisitorSpawnPoint"), nullptr);
  EXPECT_NE(salon.Find("VisitorExit"), nullptr);

  // Every station can be tapped, shows its badge and timer, and every kind of pet has a template.
  for (InteractableNode* s : stations) {
    EXPECT_TRUE(s->markerView && s->timer) << s->GetNode().Name();
    EXPECT_NE(s->GetNode().GetComponent<PointerTarget>(), nullptr) << s->GetNode().Name();
  }
  // A finger on the middle of a station's picture reaches that station and no other.
  for (InteractableNode* s : stations) {
    const auto* own = s->GetNode().GetComponent<Collider2D>();
    ASSERT_NE(own, nullptr);
    // The offset is local to the node, so it is taken to world space before it is held against the
    // colliders. Colliders may overlap at their edges; the middle of one must lie in no other.
    const Vec2 middle = s->GetNode().TransformPoint(own->offset);
    for (InteractableNode* other : stations)
      EXPECT_EQ(other->GetNode().GetComponent<Collider2D>()->Contains(middle), other == s)
          << s->GetNode().Name() << " / " << other->GetNode().Name();
  }
  for (AnimalType kind : {AnimalType::CAT1, AnimalType::DOG1, AnimalType::DOG2})
    EXPECT_NE(pets.GetAnimalPrefab(kind), nullptr) << ToString(kind);
  // The tag tells the class here: the static casts hold as long as the content gives these tags to
  // stations of these kinds.
  auto* dispenser = static_cast<FoodNode*>(Tagged(FOOD));
  EXPECT_TRUE(dispenser->mainItemSlot && dispenser->secondarySlot);
  for (InteractableTag tag : {BATH1, BATH2, GROOMING1, GROOMING2})
    EXPECT_TRUE(static_cast<ServiceNode*>(Tagged(tag))->animalSlot) << ToString(tag);
  // Working loops and pictures are real files.
  for (InteractableTag tag : {BATH1, GROOMING2}) {
    const auto& sound = static_cast<ServiceNode*>(Tagged(tag))->audioSource;
    ASSERT_TRUE(sound);
    EXPECT_TRUE(std::filesystem::exists(game.ContentPath(sound->clip))) << sound->clip;
  }
  EXPECT_TRUE(std::filesystem::exists(game.ContentPath(dispenser->audioSource->clip)));
  std::vector<Sprite*> pictures;
  salon.GetComponentsInChildren<Sprite>(pictures, true);
  for (const Sprite* picture : pictures)
    if (!picture->picture.empty()) {
      EXPECT_TRUE(std::filesystem::exists(game.ContentPath(picture->picture))) << picture->picture;
    }
  EXPECT_EQ(static_cast<ServiceNode*>(Tagged(GROOMING2))->serviceType, ServiceType::GROOMING2);
  EXPECT_EQ(static_cast<ServiceNode*>(Tagged(BATH2))->serviceType, ServiceType::BATH);
  EXPECT_EQ(static_cast<SpawnNode*>(Tagged(SPAWNER1))->animalToSpawn, AnimalType::CAT1);
}

TEST_F(SalonLoaderTest, ShippedGraphIsConnectedAndEveryStationReachableFromTheAssistantSpawn) {
  ASSERT_TRUE(LoadShipped());
  ASSERT_TRUE(assistant->spawnPoint);
  BuildGraph();
  const NavigationSystem& nav = *assistant->navigationSystem;
  // Edges go both ways, so reaching as many points as were loaded from one start means that no
  // point is cut off.
  EXPECT_EQ(Reachable(*assistant->spawnPoint).size(), nav.pathPoints.size()) << "one connected graph";
  for (InteractableNode* s : Stations()) {
    const auto path = nav.FindPath(*assistant->spawnPoint, *s);
    ASSERT_FALSE(path.empty()) << s->GetNode().Name();
    // Walks are meaningful but short: never more than the width of the salon and a bit.
    float length = 0;
    // Starts at 1 to add up the legs between neighbours: points at 0, 3 and 5 along a line give 3
    // + 2 = 5.
    for (size_t i = 1; i < path.size(); ++i) length += PathPoint::Distance(*path[i - 1], *path[i]);
    EXPECT_LT(length, 16.0f) << s->GetNode().Name();
  }
}

TEST_F(SalonLoaderTest, SecondBathAndTableComeWithTheLaddersNumberOf) {
  ASSERT_TRUE(LoadShipped());
  GameData& config = GameDataManager::Instance().gameData;
  PlayerData& player = PlayerData::Instance();
  player.SetCurrentLevelIndex(4);
  ASSERT_GE(config.bathUpgradesConfig.size(), 1u);
  // Set before the first frame, because the salon objects read the ladders when they start. One
  // bath and one table leave the second of each switched off.
  config.bathUpgradesConfig[0].numberOf = 1;
  config.groomingTableUpgradesConfig[0].numberOf = 1;
  Frames(1);  // the salon objects start and look at the ladders
  InteractableNode* bath2 = Tagged(InteractableTag::BATH2);
  InteractableNode* table2 = Tagged(InteractableTag::GROOMING2);
  EXPECT_FALSE(bath2->GetNode().ActiveSelf());
  EXPECT_FALSE(table2->GetNode().ActiveSelf());
  EXPECT_FALSE(bath2->active) << "the station's flag follows";
  EXPECT_TRUE(Tagged(InteractableTag::BATH1)->GetNode().ActiveSelf());
  EXPECT_TRUE(Tagged(InteractableTag::GROOMING1)->GetNode().ActiveSelf());
  BuildGraph();
  EXPECT_EQ(Reachable(*assistant->spawnPoint).count(assistant->navigationSystem->IndexOf(bath2)), 0u)
      << "a hidden station is off the graph";

  config.bathUpgradesConfig[0].numberOf = 2;
  config.groomingTableUpgradesConfig[0].numberOf = 2;
  // The event is raised by hand, without a real level change, to make the stations take up the new
  // numbers.
  player.newLevelReached();  // the salon objects look again
  EXPECT_TRUE(bath2->GetNode().ActiveSelf());
  EXPECT_TRUE(table2->GetNode().ActiveSelf());
  EXPECT_TRUE(bath2->active);
}

TEST_F(SalonLoaderTest, BrokenContentIsLoggedAndSkipped) {
  EXPECT_FALSE(SalonLoader::Load(game.ContentPath("no-such-salon.json"), salon, *assistant, With()));
  EXPECT_TRUE(Log::Contains("salon: cannot read")) << "a missing file leaves the floor empty";

  // Build still reports success: a bad entry costs itself and not the rest. Food even stays with
  // one of its two packet places unusable.
  ASSERT_TRUE(Build(R"({
    "assistant": { "spawn": "A" },
    "points": [ { "name": "A", "at": [0, 0], "links": ["Nowhere"] }, { "name": "B", "at": "left" } ],
    "stations": [
      { "name": "Shelf", "kind": "shelf", "tag": "ITEM_1", "item": "ITEM_1", "at": [1, 0], "stand": [1, 1], "links": ["A"] },
      { "name": "Odd", "kind": "sofa", "tag": "ITEM_2", "at": [2, 0], "stand": [2, 1] },
      { "name": "Untagged", "kind": "shelf", "tag": "ITEM_9", "item": "ITEM_2", "at": [3, 0], "stand": [3, 1] },
      { "name": "FoodShelf", "kind": "shelf", "tag": "ITEM_3", "item": "FOOD", "at": [4, 0], "stand": [4, 1] },
      { "name": "Tub", "kind": "bath", "tag": "BATH1", "service": "BATH", "at": [5, 0], "stand": [5, 1] },
      { "name": "Food", "kind": "food", "tag": "FOOD", "at": [6, 0], "stand": [6, 1],
        "packetPlaces": [ { "at": [0, 0] }, { "at": 3 } ] }
    ]
  })"));
  // Of six entries Odd, Untagged, FoodShelf and Tub fall out, leaving Shelf and Food. The indexes
  // in the messages count the entries of the file, skipped ones included, so Tub is stations[4].
  EXPECT_EQ(Stations().size(), 2u) << "only the sound stations are built";
  // Each line says where in the file the bad value is.
  for (const char* logged : {
           "salon.json: points[1].at: expected [x, y], got string; point B skipped",
           "salon.json: stations[1].kind: unknown kind \"sofa\"; station Odd skipped",
           "salon.json: stations[2].tag: not a known value: \"ITEM_9\"; station Untagged skipped",
           "salon.json: stations[3].item: a shelf holds a toy: ITEM_1, ITEM_2 or ITEM_3; station FoodShelf skipped",
           "salon.json: points[0].links[0]: A links to unknown point \"Nowhere\"; link skipped",
           "salon.json: stations[4].slot.at: expected [x, y], got nothing; station Tub skipped",
           "salon.json: stations[5].packetPlaces[1].at: expected [x, y], got number; SecondaryPlace skipped",
       })
    EXPECT_TRUE(Log::Contains(logged)) << logged;
  BuildGraph();
  // The two points are A and Shelf: the link to the unknown point is dropped without harming A.
  EXPECT_EQ(assistant->navigationSystem->FindPath(*assistant->spawnPoint, *Stations().front()).size(), 2u);
}

TEST_F(SalonLoaderTest, WithoutACounterMakerTheReceptionCountersAreSkipped) {
  // The third maker is null, so the one station of this text is dropped and Build reports false
  // with nothing on the floor.
  EXPECT_FALSE(SalonLoader::Build(*ParseJson(R"({ "stations": [
    { "name": "Desk", "kind": "reception", "tag": "RECEPTION", "at": [0, 0], "stand": [0, 1] } ] })"),
                                  salon, *assistant, {pets, nullptr, nullptr}));
  EXPECT_TRUE(Stations().empty());
  EXPECT_TRUE(Log::Contains("salon.json: stations[0].kind: no reception counters can be made here; station Desk skipped"));
}

// The main scene builds the shipped floor and hands the level its stations.
TEST(MainSceneSalon, TheLevelDrivesTheShippedStationsAndTheTutorialSpeedUpReachesTheServices) {
  Log::SetEchoToStderr(false);
  Game game;
  MainScene& scene = MainScene::Build(game);
  LevelManager& level = scene.Level();
  // Three counters, the food dispenser, three toy shelves, two baths, two tables and three pet
  // spots make 14.
  EXPECT_EQ(level.interactableNodes.size(), 14u);
  ASSERT_EQ(level.serviceNodes.size(), 4u) << "two baths, two grooming tables";
  for (InteractableTag tag : {InteractableTag::FOOD, InteractableTag::BATH1, InteractableTag::SPAWNER3})
    EXPECT_NE(level.GetInteractableNodeWithTag(tag), nullptr) << ToString(tag);
  EXPECT_TRUE(scene.Assistant().spawnPoint && scene.Assistant().inventory && scene.Assistant().AppearanceView());

  // The hand plates show what is held; the discard mark drops it.
  InventoryController& hands = *scene.Assistant().inventory;
  ASSERT_EQ(hands.slotViews.size(), 2u);
  ASSERT_TRUE(hands.slotViews[0] && hands.slotViews[1]);
  InventorySlotView& left = *hands.slotViews[0];
  EXPECT_FALSE(left.cross->ActiveSelf());
  Node& toy = Instantiate(static_cast<ShopNode*>(level.GetInteractableNodeWithTag(InteractableTag::ITEM_2))->itemPrefab, game.GetScene().Root());
  hands.InsertCarriable(*toy.GetComponent<Item>());
  EXPECT_TRUE(left.cross->ActiveSelf());
  EXPECT_EQ(left.itemView->picture, "art/items/toy2_1.svg");
  ASSERT_NE(left.cross->GetComponent<Button>(), nullptr);
  left.cross->GetComponent<Button>()->onClick();  // the HUD is hidden outside a level, so no finger here
  EXPECT_TRUE(hands.slots[0]->Empty());
  EXPECT_TRUE(toy.Destroyed());

  GameData& config = GameDataManager::Instance().gameData;
  const float bath = config.GetServiceDuration(ServiceType::BATH);
  // Setup comes before the speed-up, which multiplies the duration: 10 seconds and a coefficient
  // of 0.5 would give 5. Going back must give the plain bath duration again. The first service has
  // to be a bath for these numbers to hold.
  for (auto& station : level.serviceNodes) station->Setup(false);
  level.SpeedUpServices();
  auto* first = level.serviceNodes.front().Get();
  EXPECT_FLOAT_EQ(first->currentDuration, bath * config.GetTutorialServiceSpeedUpCoefficient());
  level.SetNormalServicesSpeed();
  EXPECT_FLOAT_EQ(first->currentDuration, bath);
}

// A mouse click on a station's picture in a 1280 × 720 window reaches that station.
TEST(MainSceneSalon, AClickOnAStationsPictureTapsIt) {
  Log::SetEchoToStderr(false);
  Game game;
  MainScene& scene = MainScene::Build(game);
  Camera camera;
  Input input(game.GetScene().Root(), camera);
  for (InteractableTag tag : {InteractableTag::BATH1, InteractableTag::RECEPTION, InteractableTag::SPAWNER3}) {
    InteractableNode* station = scene.Level().GetInteractableNodeWithTag(tag);
    int taps = 0;
    // The callback refers to this pass's `taps`, so it is removed again before the counter goes
    // out of scope.
    const CallbackToken token = station->onTap.Subscribe([&](InteractableNode&) { ++taps; });
    // Aims half a unit above the node's position; pressing and releasing at one spot makes a tap.
    const Vec2 screen = camera.WorldToScreen(station->GetNode().Position() + Vec2{0, 0.5f});
    input.PointerDown(screen);
    input.PointerUp(screen);
    EXPECT_EQ(taps, 1) << ToString(tag);
    station->onTap.Unsubscribe(token);
  }
}

// Taps on the shipped salon: the queue's badges, its limits, and a pet fetched and bathed.
TEST(MainSceneSalon, TapsQueueWithBadgesAndTheAssistantFetchesAndBathesAPet) {
  Log::SetEchoToStderr(false);
  Game game;
  MainScene& scene = MainScene::Build(game);
  LevelManager& level = scene.Level();
  AssistantController& assistant = scene.Assistant();
  // The level is put into play by hand: stations, then the assistant, then the clock and the flag.
  // The two loops below run at most 2 × 3600 ticks of 1/60 s, or 120 s, far below maxTime.
  for (auto& station : level.interactableNodes) station->Setup(false);
  assistant.Setup(false);
  level.maxTime = 1.0e6f;
  level.isPlaying = true;
  auto* spot = level.GetInteractableNodeWithTag(InteractableTag::SPAWNER1);
  auto* bath = static_cast<ServiceNode*>(level.GetInteractableNodeWithTag(InteractableTag::BATH1));
  auto* shelf = level.GetInteractableNodeWithTag(InteractableTag::ITEM_2);
  auto badge = [](InteractableNode* s) {
    return s->markerView->markerContainer->ActiveSelf() ? s->markerView->markerText->text : std::string("hidden");
  };

  // The spot holds places 1 and 3, the bath place 2; a badge lists the places of its station.
  spot->OnTap();
  bath->OnTap();
  spot->OnTap();
  EXPECT_EQ(badge(spot), "1 + 3");
  EXPECT_EQ(badge(bath), "2");
  // The first tap takes place 4; the second finds the queue full at four and is dropped, so the
  // badge shows no 5.
  shelf->OnTap();
  shelf->OnTap();  // a fifth interaction
  EXPECT_EQ(assistant.interactionQueue.size(), 4u);
  EXPECT_EQ(badge(shelf), "4");
  // Both visits to the spot go at once, and the rest move up: the bath from 2 to 1, the shelf from
  // 4 to 2.
  level.RemoveFromInteractionQueue(*spot);
  EXPECT_EQ(badge(spot), "hidden");
  EXPECT_EQ(badge(bath), "1");
  EXPECT_EQ(badge(shelf), "2");
  level.RemoveFromInteractionQueue(*shelf);

  // The bath is still queued from before, so the order is bath, spot, bath. The first visit comes
  // with empty hands and must not make the bath busy; the cat arrives with the second.
  spot->OnTap();
  bath->OnTap();  // now after the spot
  for (int i = 0; i < 60 * 60 && !bath->busy; ++i) game.Tick(1.0f / 60);
  ASSERT_TRUE(bath->busy) << "the cat reached the bath";
  for (int i = 0; i < 60 * 60 && bath->busy; ++i) game.Tick(1.0f / 60);
  ASSERT_NE(bath->animalSlot->Get(), nullptr);
  EXPECT_TRUE(static_cast<Animal*>(bath->animalSlot->Get())->HasServiceApplied(ServiceType::BATH));
  EXPECT_EQ(badge(bath), "hidden");
}


// A queue badge holds its numbers, round for one and a pill for "1 + 3", and on a reception
// counter it stays clear of the visitor standing there.
TEST(MainSceneSalon, QueueBadgesFitTheirNumbersAndLeaveTheVisitorClear) {
  // Inside accepts shared edges and Overlaps does not, so boxes that just touch pass both checks.
  struct Box {
    Vec2 min, max;
    bool Inside(const Box& o) const { return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y; }
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  };
  auto around = [](Vec2 centre, Vec2 size) { return Box{centre - size * 0.5f, centre + size * 0.5f}; };
  Log::SetEchoToStderr(false);
  Game game;
  MainScene& scene = MainScene::Build(game);
  LevelManager& level = scene.Level();
  for (auto& station : level.interactableNodes) station->Setup(false);
  scene.Assistant().Setup(false);
  GameManager::SetPause(false);
  level.maxTime = 1.0e6f;
  level.isPlaying = true;
  auto* spot = level.GetInteractableNodeWithTag(InteractableTag::SPAWNER1);
  int counters = 0;
  for (auto& station : level.interactableNodes) {
    if (station->interactableTag != InteractableTag::RECEPTION) continue;
    ++counters;
    SCOPED_TRACE(station->GetNode().Name());
    // The visitor is built from a template and set on the counter's place, with no arrival to wait
    // for.
    Node& visitor = VisitorTemplates::Build(VisitorTemplates::Defaults().front(), *scene.salon, {});
    visitor.SetPosition(station->GetNode().Find("CounterPlace")->Position());
    const Node& tapArea = *visitor.Find("TapArea");
    const Collider2D& body = *tapArea.GetComponent<Collider2D>();
    const Box bodyBox = around(tapArea.Position() + body.offset, body.size);

    // One tap gives "1". For two, the station is queued, then the spot, then the station again,
    // which gives the longer "1 + 3".
    for (int queued : {1, 2}) {
      SCOPED_TRACE(queued);
      station->OnTap();
      if (queued == 2) {
        spot->OnTap();
        station->OnTap();
      }
      NavigationMarkerView& marker = *station->markerView;
      ASSERT_TRUE(marker.markerContainer->ActiveSelf());
      const std::string text = marker.markerText->text;
      EXPECT_EQ(text, queued == 1 ? "1" : "1 + 3");
      const Box badge = around(marker.markerBack->GetNode().Position(), marker.markerBack->size);
      const Node& label = marker.markerText->GetNode();
      // UI sizes are in pixels, the badge's size in world units, so the label is converted before
      // the two boxes are compared.
      const Vec2 labelSize = label.GetComponent<UIRect>()->size / PIXELS_PER_UNIT;
      const Box textBox = around(label.Position(), labelSize);
      EXPECT_TRUE(textBox.Inside(badge)) << "the numbers spill out of the badge";
      // Quicksand Bold's digits and "+" are under 0.6 em, a space under 0.3 em.
      float needed = 0;
      // For "1 + 3" that is 3 × 0.6 + 2 × 0.3 = 2.4 em, or 48 pixels at a font size of 20.
      for (char c : text) needed += (c == ' ' ? 0.3f : 0.6f) * marker.markerText->fontSize;
      EXPECT_GE(labelSize.x * PIXELS_PER_UNIT, needed) << "\"" << text << "\" wraps in its box";
      EXPECT_FALSE(badge.Overlaps(bodyBox)) << "the badge covers the visitor";
      // Empties the queue, so that the next round counts from 1 again.
      scene.Assistant().Stop();
    }
    visitor.Destroy();
  }
  // Guards against a loop that found no counter and so checked nothing.
  EXPECT_EQ(counters, 3);
}

}  // namespace
}  // namespace pawlish
