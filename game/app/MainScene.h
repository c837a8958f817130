#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class AnimalSoundController;
class AssistantController;
class Game;
class GameManager;
class LevelManager;
class ReceptionController;
class TutorialManager;
class UIManager;

// The game's main scene, built from content into one Game: the salon floor, the level with its
// references, the reception, the game manager, the screens and the level flow between them.  It only wires objects together;
// the window app, the headless driver and the tests all play the same scene.
class MainScene {
 public:
  // Builds the scene the first time it is asked for in `game`; later calls return that one.
  static MainScene& Build(Game& game);
  // The scene built in `game`, or null.
  static MainScene* Find(Game& game);

  LevelManager& Level() const;
  AssistantController& Assistant() const;
  ReceptionController& Reception() const;

  Ref<Node> levelNode;  // parent of everything that belongs to a level
  Ref<Node> salon;      // the floor nodes, stations included
  Ref<LevelManager> level;
  Ref<AssistantController> assistant;
  Ref<ReceptionController> reception;
  Ref<AnimalSoundController> animalSounds;
  Ref<GameManager> gameManager;
  Ref<UIManager> ui;
  Ref<TutorialManager> tutorial;

 private:
  void Compose(Game& game);
  void WireReception(Node& levelRoot);
  void ComposeTutorial(Game& game);
  // The first node of that name in the subtree, depth first.
  static Node* FindNamed(Node& root, const std::string& name);
};

}  // namespace pawlish
