/*
 * Builds the main scene once per Game and keeps references to its parts. Build registers the
 * object and hands over to Compose, which makes the level's nodes while their root is inactive,
 * loads the salon into them and wires the reception. Then the level is switched on, and the
 * screens, the level flow, the visitor templates and the tutorial are joined to it. The helpers
 * read fields that Compose has filled by then, so the order of its steps matters.
 */
#include "game/app/MainScene.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/floor/AssistantController.h"
#include "game/ui/HandsDisplay.h"
#include "game/floor/SalonLoader.h"
#include "game/floor/ServiceNode.h"
#include "game/flow/LevelFlow.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/level/VisitorQueueSlot.h"
#include "game/level/VisitorTemplates.h"
#include "game/presentation/AnimalSoundController.h"
#include "game/presentation/CharacterFigures.h"
#include "game/presentation/FlyingAchievementsController.h"
#include "game/progress/MobileNotifications.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "game/presentation/AssistantWorkSpot.h"
#include "game/presentation/CarryAtBones.h"
#include "game/presentation/SalonIdleLife.h"
#include "game/presentation/StillAnimalFigure.h"
#include "game/ui/GameHUD.h"
#include "game/ui/UIManager.h"

namespace pawlish {

namespace {

// What is carried sits just below the hand that holds it (a pet's place is at its feet).
constexpr Vec2 ASSISTANT_HAND_HOLD{0.f, -0.2f};
constexpr Vec2 VISITOR_PET_HOLD{0.f, -0.1f};

}  // namespace

// Looks for a built scene first, because Emplace would destroy the one already registered. The new
// one is registered before Compose runs, so a Find made during composition returns it with its
// fields only partly set.
MainScene& MainScene::Build(Game& game) {
  if (MainScene* built = Find(game)) return *built;
  MainScene& scene = game.Emplace<MainScene>(std::make_unique<MainScene>());
  scene.Compose(game);
  return scene;
}

MainScene* MainScene::Find(Game& game) { return game.FindSingleton<MainScene>(); }

// These three dereference their Ref unchecked, so call them only once Compose has set the fields.
LevelManager& MainScene::Level() const { return *level; }
AssistantController& MainScene::Assistant() const { return *assistant; }
ReceptionController& MainScene::Reception() const { return *reception; }

void MainScene::Compose(Game& game) {
  // Built inactive, as a scene loads: every reference is set before the level wires its taps.
  Node& levelRoot = game.GetScene().Root().AddChild("Level");
  levelRoot.SetActive(false);
  levelNode = &levelRoot;
  level = &levelRoot.AddComponent<LevelManager>();
  reception = &levelRoot.AddChild("Reception").AddComponent<ReceptionController>();
  animalSounds = &levelRoot.AddChild("AnimalSounds").AddComponent<AnimalSoundController>();
  salon = &levelRoot.AddChild("Salon");
  assistant = &levelRoot.AddChild("Assistant").AddComponent<AssistantController>();
  AddAssistantFigure(assistant->GetNode());

  level->assistantController = assistant;
  level->receptionController = reception;
  animalSounds->Follow(*level);
  level->interactableNodesContainer = salon;
  // The floor: stations, walk graph, the assistant's hands and figure.
  gameManager = &GameManager::Instance();
  // The loader gets its figure and counter makers as callbacks. The counters made by the lambda
  // are the ReceptionCounterNode components that WireReception collects afterwards.
  SalonLoader::Load(game.ContentPath("salon.json"), *salon, *assistant,
                    SalonBuild{gameManager->spawnData, AddAnimalFigure,
                               [](Node& node) -> InteractableNode& { return node.AddComponent<ReceptionCounterNode>(); }});
  // Must follow the load, since it searches the salon's nodes for the counters, the spawn point
  // and the exit.
  WireReception(levelRoot);
  level->FillInteractableNodes();
  std::vector<ServiceNode*> services;
  salon->GetComponentsInChildren<ServiceNode>(services, true);
  // Replaces the whole list with the services found in the salon, so it too has to come after the
  // load.
  level->serviceNodes.assign(services.begin(), services.end());
  SalonIdleLife::Build(*salon, *level);
  AssistantWorkSpot::Add(*assistant);
  CarryAtBones::Add(assistant->GetNode(), {{"Hands/LeftHand", "hand_left", ASSISTANT_HAND_HOLD},
                                           {"Hands/RightHand", "hand_right", ASSISTANT_HAND_HOLD}});
  // The floor and the reception are wired by now. What follows is added to a level that is already
  // active.
  levelRoot.SetActive(true);

  // The screens, with the hands' plates on their HUD; the flow then ties them to the level.
  ui = &UIManager::Instance();
  // Without a HUD node or an inventory the hands' plates are left out, and the rest of the scene
  // is still built.
  if (ui->hudNode && assistant->inventory) {
    Node* discard = HandsDisplay::Build(*assistant->inventory, *ui->hudNode);
    if (ui->gameplayHUD) ui->gameplayHUD->discardButtonLTransform = discard;
  }
  // Set before LevelFlow::Install receives the game manager, so the flow finds it with its level.
  gameManager->SetLevelManager(level.Get());
  LevelFlow::Install(game, *gameManager, *ui);
  VisitorTemplates::Install(gameManager->spawnData, VisitorTemplates::Load(),
                            {[](Node& visitor, VisitorType type) -> VisitorFigure& {
                               // The figure is added first, then the carry point that ties
                               // "PetCarry" to its "pet" bone.
                               VisitorFigure& figure = AddVisitorFigure(visitor, type);
                               CarryAtBones::Add(visitor, {{"PetCarry", "pet", VISITOR_PET_HOLD}});
                               return figure;
                             },
                             StillAnimalFigure::Add, FlyingAchievementsController::AddTo});
  MobileNotifications::Instance().Start();
  ComposeTutorial(game);
}

// Runs at the end of Compose, as it copies the level, reception, screens and assistant set there.
void MainScene::ComposeTutorial(Game& game) {
  TutorialPanel& panel = TutorialPanel::Build(ui->GetNode());
  panel.level = level;
  panel.reception = reception;
  panel.ui = ui;
  tutorial = &game.SceneSingleton<TutorialManager>();
  tutorial->tutorialData = TutorialData::Load();
  tutorial->tutorialPanel = &panel;
  tutorial->level = level;
  tutorial->reception = reception;
  tutorial->ui = ui;
  tutorial->assistant = assistant;
  // Copied once, so the switch has to be set before the scene is built; this code passes on no
  // later change. If nobody has made the switch yet, it is created here with its default value.
  tutorial->lessonsOn = game.Singleton<TutorialSwitch>().lessonsOn;
  // Last, when the data, the panel and every reference above are in place.
  tutorial->Install();
}

// Needs the salon loaded and the reception made. Missing content is logged rather than fatal: the
// spawn point and the door each fall back to the reception's own node, while the counter list
// simply stays empty.
void MainScene::WireReception(Node& levelRoot) {
  // The counters, the visitors' spawn point and the door are salon content.
  std::vector<ReceptionCounterNode*> counters;
  salon->GetComponentsInChildren<ReceptionCounterNode>(counters, true);
  reception->receptionCounters.assign(counters.begin(), counters.end());
  reception->visitorContainer = &levelRoot.AddChild("Visitors");
  Node* spawn = FindNamed(*salon, "VisitorSpawnPoint");
  Node* exit = FindNamed(*salon, "VisitorExit");
  if (!spawn || !exit || counters.empty())
    Log::Error("MainScene: the salon lacks reception counters, \"VisitorSpawnPoint\" or \"VisitorExit\"; visitors "
               "appear and leave at the reception's own place");
  reception->visitorSpawnPoint = spawn ? spawn : &reception->GetNode();
  Node& door = exit ? *exit : reception->GetNode();
  // A queue slot already on the door is reused, and one is added only when there is none.
  VisitorQueueSlot* exitSlot = door.GetComponent<VisitorQueueSlot>();
  reception->exitSlot = exitSlot ? exitSlot : &door.AddComponent<VisitorQueueSlot>();
}

// The root itself is tested first. Among nodes of the same name, one anywhere under an earlier
// child wins over a later child; null means no match.
Node* MainScene::FindNamed(Node& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (Node* found = FindNamed(root.Child(i), name)) return found;
  return nullptr;
}

}  // namespace pawlish
