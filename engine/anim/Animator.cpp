/*
 * Plays a controller's states as a state machine, moving time forward and raising events for
 * marked frames and finished states. SetController turns the controller's names into indices, so
 * the per-frame work does no name lookups. Each Update first tries the condition-driven
 * transitions, then advances time, and exit-time transitions are tried once a state reaches its
 * end. Handlers run in the middle of an advance and may change the state, so a serial number tells
 * the advance to stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

// A state of zero length never loops: each turn of the loop in Advance would use up no time and
// never finish.
bool Loops(const AnimatorState& s) { return s.loop && s.length > 0.f; }

float EventTime(const AnimatorState& s, const AnimatorEvent& e) {
  const float length = std::max(s.length, 0.f);
  if (e.normalizedTime >= 0.f) return e.normalizedTime * length;
  if (s.frameRate > 0.f) return static_cast<float>(e.frame) / s.frameRate;
  if (s.frameCount > 0) return static_cast<float>(e.frame) * length / static_cast<float>(s.frameCount);
  return 0.f;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  ++serial_;  // a handler swapping controllers ends the update that raised it
  controller_ = std::move(controller);
  transitions_.clear();
  conditionalFrom_.clear();
  state_ = defaultState_ = -1;
  if (!controller_ || controller_->states.empty()) {
    if (controller_) Log::Warning("Animator: controller without states");
    // Dropping a controller without states keeps the rule that a held controller has a valid
    // current state; otherwise state_ stays -1, which Update and the time queries check.
    controller_.reset();
    return;
  }
  defaultState_ = controller_->defaultState.empty() ? 0 : FindState(controller_->defaultState);
  if (defaultState_ < 0) {
    Log::Warning("Animator: default state \"" + controller_->defaultState + "\" not found; using the first state");
    defaultState_ = 0;
  }
  for (const AnimatorTransition& t : controller_->transitions) {
    // A from of -1 means any state, but FindState also returns -1 for an unknown name, so the next
    // line checks the authored name to tell them apart.
    Transition resolved{t.from.empty() ? -1 : FindState(t.from), FindState(t.to), {}, t.onExitTime};
    bool valid = resolved.to >= 0 && (t.from.empty() || resolved.from >= 0);
    for (const AnimatorCondition& c : t.conditions) {
      auto it = std::find_if(controller_->parameters.begin(), controller_->parameters.end(),
                             [&](const AnimatorParameter& p) { return p.name == c.parameter; });
      if (it == controller_->parameters.end()) {
        valid = false;
        break;
      }
      // A trigger condition always asks for the trigger to be set.
      const bool value = it->type == AnimatorParameterType::Trigger ? true : c.value;
      resolved.conditions.emplace_back(static_cast<int>(it - controller_->parameters.begin()), value);
    }
    // Without conditions or an exit time it would fire on every frame.
    if (resolved.conditions.empty() && !t.onExitTime) valid = false;
    if (!valid) {
      Log::Warning("Animator: transition \"" + t.from + "\" -> \"" + t.to + "\" ignored (unknown state or parameter, or nothing to wait for)");
      continue;
    }
    transitions_.push_back(std::move(resolved));
  }
  // Holds indices into transitions_, so it is built after that list is complete. The order is
  // kept, because the first transition that holds is the one taken.
  conditionalFrom_.assign(controller_->states.size(), {});
  for (size_t state = 0; state < conditionalFrom_.size(); ++state)
    for (size_t i = 0; i < transitions_.size(); ++i) {
      const Transition& t = transitions_[i];
      const int from = static_cast<int>(state);
      if (!t.onExitTime && (t.from >= 0 ? t.from == from : t.to != from)) conditionalFrom_[state].push_back(static_cast<int>(i));
    }
  Restart();
}

int Animator::FindState(const std::string& name) const {
  const auto& states = controller_->states;
  auto it = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
  return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

int Animator::FindParameter(const std::string& name, AnimatorParameterType type, const char* action) const {
  if (controller_) {
    const auto& params = controller_->parameters;
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].name == name && params[i].type == type) return static_cast<int>(i);
  }
  Log::Warning(std::string("Animator: ") + action + " \"" + name + "\": no such parameter");
  return -1;
}

// Pending triggers are cleared and bools return to their defaults, so values set earlier do not
// survive a restart.
void Animator::Restart() {
  if (!controller_) return;
  values_.assign(controller_->parameters.size(), false);
  for (size_t i = 0; i < values_.size(); ++i)
    values_[i] = controller_->parameters[i].type == AnimatorParameterType::Bool && controller_->parameters[i].defaultBool;
  Enter(defaultState_);
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.f;
  fresh_ = true;
  ended_ = false;
  wrapDue_ = false;
  // Counts even when a state is entered again from itself, so an advance in progress notices that
  // too.
  ++serial_;
}

void Animator::Play(const std::string& stateName) {
  const int state = controller_ ? FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning("Animator: no state \"" + stateName + "\" to play");
    return;
  }
  // Playing the current state changes nothing; it does not start over, even if it has ended.
  if (state != state_) Enter(state);
}

void Animator::SetTrigger(const std::string& name) {
  if (int p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger"); p >= 0) values_[p] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (int p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0) values_[p] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int p = FindParameter(name, AnimatorParameterType::Bool, "SetBool"); p >= 0) values_[p] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int p = FindParameter(name, AnimatorParameterType::Bool, "GetBool");
  return p >= 0 && values_[p];
}


float Animator::NormalizedTime() const {
  if (state_ < 0) return 0.f;
  const float length = controller_->states[state_].length;
  // A state without length counts as complete.
  return length > 0.f ? std::clamp(time_ / length, 0.f, 1.f) : 1.f;
}

int Animator::CurrentFrame() const {
  if (state_ < 0) return 0;
  const AnimatorState& s = controller_->states[state_];
  int frame = 0;
  if (s.frameRate > 0.f)
    frame = static_cast<int>(std::floor(time_ * s.frameRate));
  else if (s.frameCount > 0)
    frame = static_cast<int>(std::floor(NormalizedTime() * static_cast<float>(s.frameCount)));
  // At the very end the floor gives one frame too many: 1 s at 12 frames per second gives 12, held
  // to 11 when there are 12 frames.
  return s.frameCount > 0 ? std::clamp(frame, 0, s.frameCount - 1) : std::max(frame, 0);
}

void Animator::OnEnable() { Restart(); }

bool Animator::TryTransition(bool atExit) {
  // Per frame only the conditional ones that can leave this state are looked at.
  static const std::vector<int> none;
  const std::vector<int>& conditional = atExit ? none : conditionalFrom_[state_];
  const size_t count = atExit ? transitions_.size() : conditional.size();
  for (size_t i = 0; i < count; ++i) {
    const Transition& t = transitions_[atExit ? i : static_cast<size_t>(conditional[i])];
    if (t.onExitTime != atExit) continue;
    // A transition from any state skips its own target, or a bool that stays true would restart
    // that state on every frame.
    if (t.from >= 0 ? t.from != state_ : t.to == state_) continue;
    const bool hold = std::all_of(t.conditions.begin(), t.conditions.end(),
                                  [&](const std::pair<int, bool>& c) { return values_[c.first] == c.second; });
    if (!hold) continue;
    // Triggers are used up only by the transition that is taken; until then they stay set across
    // frames.
    for (const auto& c : t.conditions)
      if (controller_->parameters[c.first].type == AnimatorParameterType::Trigger) values_[c.first] = false;
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::Update(float dt) {
  if (state_ < 0) return;
  if (!conditionalFrom_[state_].empty()) TryTransition(false);
  const float step = dt * speed_;
  // Most frames: inside the state, with no marked frame to raise on the way.
  const AnimatorState& s = controller_->states[state_];
  // The comparison is strict, so a step that lands exactly on the end goes through Advance and
  // raises onStateEnded.
  if (step > 0.f && !ended_ && !wrapDue_ && s.events.empty() && step < std::max(s.length, 0.f) - time_) {
    fresh_ = false;
    time_ += step;
    return;
  }
  Advance(step);
}

void Animator::Advance(float step) {
  // A zero or negative step does nothing, so time never runs backwards.
  if (step <= 0.f) return;
  // Handlers that swap the controller or the state change the serial, and nothing reads `s`
  // after that; the controller is kept alive across each call of them.
  const uint64_t serial = serial_;
  const AnimatorState& s = controller_->states[state_];
  // A finished state that does not loop holds its last moment, and its exit transitions are tried
  // again on each advance until their conditions hold.
  if (ended_) {
    TryTransition(true);
    return;
  }
  const float length = std::max(s.length, 0.f);
  float remaining = step;
  for (;;) {
    // With length 1, time 0.75 and step 0.5, the first pass uses 0.25 to reach the end and the
    // second wraps and stops at 0.25.
    if (wrapDue_) {
      wrapDue_ = false;
      time_ = 0.f;
      fresh_ = true;
    }
    const float room = length - time_;
    const float d = std::min(remaining, room);
    const bool inclusive = fresh_;
    fresh_ = false;
    if (!s.events.empty() && !RaiseEvents(time_, time_ + d, inclusive, serial)) return;
    time_ += d;
    remaining -= d;
    if (d < room) return;
    {
      const auto keep = controller_;
      onStateEnded.Invoke(s.name);
      if (!StillPlaying(serial)) return;
    }
    if (!Loops(s)) {
      // Set before the transition is tried, because Enter clears it; setting it afterwards would
      // mark the new state as ended.
      ended_ = true;
      TryTransition(true);
      return;
    }
    // The rest of the step is dropped here, and the new state starts at time 0.
    if (TryTransition(true)) return;
    // The wrap waits until there is time left to spend, so a step ending exactly on the end still
    // shows the last frame.
    wrapDue_ = true;
    if (remaining <= 0.f) return;
  }
}

bool Animator::RaiseEvents(float from, float to, bool inclusive, uint64_t serial) {
  const AnimatorState& s = controller_->states[state_];
  for (const AnimatorEvent& e : s.events) {
    const float at = EventTime(s, e);
    // The start of the range counts only just after entering or wrapping, so an event at time 0 is
    // raised, while one on the border of two steps is raised only by the first.
    if ((inclusive ? at >= from : at > from) && at <= to) {
      const auto keep = controller_;
      onEvent.Invoke(e.eventName);
      if (!StillPlaying(serial)) return false;
    }
  }
  return true;
}

}  // namespace pawlish
