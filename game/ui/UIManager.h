#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

class AudioManager;
class GoalsView;
class LevelTimerView;
class PowerupView;
class VisitorsCounter;

// The screen manager: owns the touch blocker, the effect player and the in-level HUD views, and
// is asked for the level-end and in-level popups.  Until the popups exist it keeps the names of
// the screens it was asked for, in order, for the tests and the driver.
class UIManager : public Component {
 public:
  static UIManager& Instance();

  // Builds its own children: the touch blocker (off), the effect player and the HUD views.
  void Awake() override;

  void Win() { screenRequests.push_back("Win"); }
  void GoalsNotReachedSecondChance() { screenRequests.push_back("GoalsNotReachedSecondChance"); }
  void GoalsNotReachedLose() { screenRequests.push_back("GoalsNotReachedLose"); }
  void ShowPurchasePowerupPopup() { screenRequests.push_back("ShowPurchasePowerupPopup"); }

  void PlayAudio(SoundKey key);
  // The touch blocker swallows every touch while active.
  void BlockInput() { touchBlocker->SetActive(true); }
  void UnlockInput() { touchBlocker->SetActive(false); }
  bool InputBlocked() const { return touchBlocker->ActiveSelf(); }

  Ref<AudioManager> audioManager;
  Ref<Node> touchBlocker;
  Ref<GoalsView> goalsView;
  Ref<VisitorsCounter> visitorsCounter;
  Ref<LevelTimerView> levelTimer;
  Ref<PowerupView> powerupView;
  std::vector<std::string> screenRequests;
};

}  // namespace pawlish
