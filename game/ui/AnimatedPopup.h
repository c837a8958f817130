#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Scheduler.h"
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/PopUp.h"

namespace pawlish {

class Animator;
struct AnimatorController;
class CanvasGroup;

// A popup with appear and disappear animations.  Activating the node plays "Appear"; Close plays
// "Disappear", whose end deactivates the popup and runs the close callbacks.  The animator's
// marked frames drive the lifecycle, so nothing here counts time.
class AnimatedPopup : public PopUp {
 public:
  static constexpr const char* DISAPPEAR = "Disappear";
  static constexpr float UNLOCK_INPUT_DELAY = 0.2f;

  // "Appear" (start: sound and input block, end: open) → "Idle"; "Disappear" (end: close).
  static std::shared_ptr<const AnimatorController> DefaultController();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate(float dt) override;

  using PopUp::Close;
  void Close() override;
  void Close(std::function<void()> actionOnClosed);
  bool IsOpen() const { return isOpen_; }

  // End of the disappear animation.
  virtual void OnClose();
  // End of the appear animation.
  virtual void OnOpen();
  virtual void OnAppearAnimationStart();
  void BlockInput();
  void UnlockInput();

  Callback<> onClosed;
  Callback<> onClosedEvent;
  Callback<> onOpenEvent;
  std::function<void()> customOnCloseAction;
  float appearSoundDelay = 0.15f;
  Ref<Animator> animator;
  // The part that pops in and out; the node itself when unset.
  Ref<Node> panel;

 protected:
  // Creation hook: joins the manager's close-all list.  The main screen opts out.
  virtual void OnInitialize();
  // Runs and clears customOnCloseAction, deactivates, raises onClosed and onClosedEvent, offers
  // the delivery popup.
  void BaseOnClose();
  // Another popup above is still appearing (and holds the touch block until it is open).
  bool OpeningOnTop() const;

 private:
  void OnAnimatorEvent(const std::string& name);

  bool isOpen_ = false;
  RoutineHandle unlockRoutine_ = 0;
  RoutineHandle soundRoutine_ = 0;
  Subscription closeAllSub_;
  Ref<CanvasGroup> fade_;
};

}  // namespace pawlish
