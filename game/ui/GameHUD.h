#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/core/Callback.h"
#include "engine/scene/Text.h"
#include "game/core/Enums.h"
#include "game/ui/GoalsView.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/PowerupView.h"
#include "game/ui/VisitorsCounter.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/LevelCoinsView.h"

namespace pawlish {

class LevelManager;


// The level's heads-up display on the UI canvas: goals top left, the clock top centre, the
// visitors counter and pause top right, the power-up bottom right, and a red glow along the
// edges when time is nearly up.  The level pushes values into its views; it decides nothing.
class GameHUD : public AnimatedPopup {
 public:
  static constexpr float TIME_WARNING_FADE_IN = 2.2f;
  static constexpr float TIME_WARNING_PULSE = 0.65f;
  static constexpr float TIME_WARNING_LOW_ALPHA = 0.5f;

  // Makes the whole HUD, hidden, under `parent`.
  static GameHUD& Build(Node& parent);
  // From now on the views show what `level` tells, and the power-up button uses its power-up.
  void Listen(LevelManager& level);

  using AnimatedPopup::Show;
  void Show(bool goalIconActive);
  void TryActivateTimeOverIndicator();
  void DisableTimeOverIndicator();
  void HighlightLevelHUD(bool highlight);
  void UpdateGoalsView(int count, LevelEventType type);
  void AddToGoalViewValue(int addValue, LevelEventType type);

  void LateUpdate(float dt) override;
  void OnDestroy() override;

  Node* PowerUpViewTransform() const { return powerUpViewTransform.Get(); }
  PowerupView* GetPowerupView() const { return powerupView.Get(); }
  VisitorsCounter* GetVisitorsCounter() const { return visitorsCounter.Get(); }
  GoalsView* LevelGoal() const { return levelGoal.Get(); }
  Node* DiscardButtonLTransform() const { return discardButtonLTransform.Get(); }
  bool TimeOverIndicatorActive() const { return timeOverIndicator && timeOverIndicator->ActiveSelf(); }
  float TimeOverIndicatorAlpha() const;

  Ref<Node> timeOverIndicator;
  Ref<Node> powerUpViewTransform;
  Ref<PowerupView> powerupView;
  Ref<VisitorsCounter> visitorsCounter;
  Ref<Text> visitorsCounterText;
  Ref<LevelCoinsView> levelCoins;
  Ref<GoalsView> levelGoal;
  Ref<GoalsView> goalsView;
  Ref<LevelTimerView> levelTimer;
  Ref<Node> discardButtonLTransform;  // the left hand's discard mark, given by the hands' display
  Ref<Node> levelGoalCanvas, levelTimerCanvas, visitorsCounterCanvas;

 private:
  // The time warning's handlers, added at Show; the views', added at Listen.
  Subscriptions timeWarning_;
  Subscriptions levelViews_;
};

}  // namespace pawlish
