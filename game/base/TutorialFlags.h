#pragma once
#include "game/base/Game.h"

namespace pawlish {

// What the running tutorial holds back, readable by every layer: while a lesson runs the
// reception keeps ordinary visitors out and the screens keep offers and the pause popup back;
// while its panel shows no visitor comes at all.
struct TutorialFlags {
  bool someTutorialStepActive = false;
  bool panelShowing = false;

  static TutorialFlags& Current() { return Game::Current().Singleton<TutorialFlags>(); }
  static bool StepActive() { return Game::HasCurrent() && Current().someTutorialStepActive; }
  static bool PanelShowing() { return Game::HasCurrent() && Current().panelShowing; }
};

}  // namespace pawlish
