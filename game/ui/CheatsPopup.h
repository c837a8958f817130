#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Text;

// Whether this run has the testers' panel (--debug or PAWLISH_DEBUG=1), and the panel's wish for
// a fresh start, which the window answers by starting the game again.  One per game.
struct DebugPanelSwitch {
  bool enabled = false;
  bool restartWanted = false;
};

// The testers' panel: jump to a level, change the game's speed, wipe the saved data, move the
// daily reward and starter pack clocks.  It is not on the popup stack: Show and Close only show
// and hide it.
class CheatsPopup : public Component {
 public:
  // Builds the panel under its node, hidden.
  void Build();
  void Show();
  void Close();
  void ToggleShown();

  // The level field: digits typed while the panel shows, Backspace erases.
  void Type(const std::string& text);
  void Erase();
  const std::string& LevelText() const { return levelText_; }

  void LoadSelectedLevel();
  void SetSelectedLevel();
  void GameplayQuadrupleSpeed();
  void GameplayDoubleSpeed();
  void GameplayNormalSpeed();
  void ClearSavedData();
  void GetNextDailyReward();
  void SkipDayDailyReward();
  void ActivateStarterPack();

  Callback<> onPlay;

 private:
  // The typed number as a 0-based level index; false (and a log line) when it is not one.
  bool SelectedLevel(int& index) const;
  void SetSpeed(float scale);
  void ShowLevelText();

  std::string levelText_;
  Ref<Text> levelField_;
  Ref<Text> levelHint_;  // shown while the field is empty
  Ref<Text> speedLabel_;
};

}  // namespace pawlish
