/*
 * Gives tests of pets, items and slots a running game and short ways to build things in its scene.
 * The makers add a node under the given parent or the scene root and return references into it,
 * which last no longer than the fixture's game. Each pet gets a fake figure on its own node, so
 * calls meant for drawing end up in plain fields that a test can read.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalFigure.h"
#include "game/floor/Item.h"
#include "game/floor/Slot.h"
#include "game/level/GameManager.h"

namespace pawlish {

// A pet figure that keeps what it was asked to show.
class FakeAnimalFigure : public Component, public AnimalFigure {
 public:
  void Setup(AnimalType kind) override {
    ++setups;
    shownKind = kind;
    animating = true;
  }
  void ServicesApplied(const std::vector<ServiceType>& services) override { shownServices = services; }
  void SetSortingOrder(int order) override { sortingOrder = order; }
  void SetSortingLayer(const std::string& layer) override { sortingLayer = layer; }
  // The scale goes to 0 as well, and CycleIdleAnimations does not bring it back; whoever resumes
  // the figure must also call SetTimeScale.
  void StopAnimations() override {
    animating = false;
    timeScale = 0.0f;
  }
  void SetTimeScale(float scale) override { timeScale = scale; }
  void CycleIdleAnimations() override { animating = true; }
  void ShowShadow() override { shadow = true; }
  void HideShadow() override { shadow = false; }

  int setups = 0;
  AnimalType shownKind = AnimalType::None;
  std::vector<ServiceType> shownServices;
  // Starts at -1 so a test can tell that no order was set yet.
  int sortingOrder = -1;
  std::string sortingLayer;
  bool animating = false;
  float timeScale = 1.0f;
  bool shadow = false;
};

// A fresh Game per test with a quiet log and the pause off.
class FloorFixture : public ::testing::Test {
 protected:
  // A sixteenth is exact in binary, so adding up frames brings no rounding into tests that count
  // them.
  static constexpr float DT = 1.0f / 16.0f;

  FloorFixture() { Log::SetEchoToStderr(false); }
  // Runs after the constructors of derived fixtures, so lines logged while they build their scene
  // are dropped too.
  void SetUp() override { Log::Clear(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Tick(DT);
  }
  Node& Root() { return game.GetScene().Root(); }

  Animal& MakePet(AnimalType kind, Node* parent = nullptr) {
    Node& node = (parent ? *parent : Root()).AddChild(std::string("pet ") + ToString(kind));
    Animal& pet = node.AddComponent<Animal>();
    pet.animalType = kind;
    node.AddComponent<FakeAnimalFigure>();
    return pet;
  }
  // Works only for a pet that has the fake on its node, as MakePet arranges; the pointer is not
  // checked.
  static FakeAnimalFigure& FigureOf(const Animal& pet) { return *pet.GetNode().GetComponent<FakeAnimalFigure>(); }

  Item& MakeItem(ItemType type, Node* parent = nullptr) {
    Node& node = (parent ? *parent : Root()).AddChild(std::string("item ") + ToString(type));
    Item& item = node.AddComponent<Item>();
    item.itemType = type;
    return item;
  }
  Slot& MakeSlot(const std::string& name, Vec2 position = {}) {
    Node& node = Root().AddChild(name);
    node.SetPosition(position);
    return node.AddComponent<Slot>();
  }

  Game game;
};

}  // namespace pawlish
