#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Plays a frame-animation state machine.  Its Update advances the current state by dt × speed;
// a disabled animator stands still.  Enabling it again (or activating its node) starts over
// from the default state with the parameters at their defaults, so an appear animation plays on
// every activation.  Speed 0 freezes time, events and exit-time transitions; triggers, bools and
// Play still change the state.
class Animator : public Component {
 public:
  // A non-looping state reaching its end, and a looping one at each loop end.
  Callback<std::string> onStateEnded;
  // Marked frames, by event name.
  Callback<std::string> onEvent;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // Switches to the state from its start.  The state already playing goes on undisturbed, so views
  // may call this every frame; an unknown name logs a warning and changes nothing.
  void Play(const std::string& stateName);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetSpeed(float speed) { speed_ = speed > 0.f ? speed : 0.f; }
  float Speed() const { return speed_; }

  // Empty without a controller.
  const std::string& CurrentState() const { return state_ >= 0 ? controller_->states[state_].name : NoState(); }
  // 0 … 1 through the current state (the current loop of a looping one).
  float NormalizedTime() const;
  int CurrentFrame() const;

  void OnEnable() override;
  void Update(float dt) override;

 private:
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<std::pair<int, bool>> conditions;  // parameter index, required value
    bool onExitTime;
  };

  static const std::string& NoState() {
    static const std::string none;
    return none;
  }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name, AnimatorParameterType type, const char* action) const;
  void Restart();
  void Enter(int state);
  bool TryTransition(bool atExit);
  void Advance(float step);
  // Raises the marked frames in (from, to], or [from, to] when `inclusive`.  False if a handler
  // changed the state or switched the animator off.
  bool RaiseEvents(float from, float to, bool inclusive, uint64_t serial);
  bool StillPlaying(uint64_t serial) const { return serial == serial_ && Enabled(); }

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Transition> transitions_;
  std::vector<std::vector<int>> conditionalFrom_;  // per state: its transitions not on exit time
  std::vector<bool> values_;  // per parameter: trigger set, or the bool
  int defaultState_ = -1;
  int state_ = -1;
  float time_ = 0.f;      // seconds into the current loop
  bool fresh_ = false;    // just entered or looped: marked frames at 0 are still due
  bool ended_ = false;    // a non-looping state at its end
  bool wrapDue_ = false;  // a looping state at its loop end, back to 0 on the next advance
  uint64_t serial_ = 0;   // counts state entries, to notice a handler switching states
  float speed_ = 1.f;
};

}  // namespace pawlish
