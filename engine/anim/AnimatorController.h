#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pawlish {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("type", type);
    v("defaultBool", defaultBool);
  }
};

// A marked frame: at `normalizedTime` (0 … 1 of the state) when that is not negative, otherwise
// at frame `frame`.
struct AnimatorEvent {
  float normalizedTime = -1.f;
  int frame = 0;
  std::string eventName;
  template <class V>
  void Fields(V& v) {
    v("normalizedTime", normalizedTime);
    v("frame", frame);
    v("eventName", eventName);
  }
};

struct AnimatorState {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  int frameCount = 0;     // optional: frames of the strip
  float frameRate = 0.f;  // optional: frames per second; else the frames spread over `length`
  std::vector<AnimatorEvent> events;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("frameCount", frameCount);
    v("frameRate", frameRate);
    v("events", events);
  }
};

// For controllers written in code: a state, and an event at a point of it (0 … 1).
inline AnimatorState MakeAnimatorState(const char* name, float length, bool loop, std::vector<AnimatorEvent> events = {}) {
  AnimatorState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  s.events = std::move(events);
  return s;
}
inline AnimatorEvent MakeAnimatorEvent(float normalizedTime, const char* name) {
  AnimatorEvent e;
  e.normalizedTime = normalizedTime;
  e.eventName = name;
  return e;
}

// A trigger condition holds while the trigger is set; a bool condition while the bool equals
// `value`.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
  template <class V>
  void Fields(V& v) {
    v("parameter", parameter);
    v("value", value);
  }
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never to the state already playing)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // Only when the state ends: a non-looping one from its end on, a looping one at each loop end.
  bool onExitTime = false;
  template <class V>
  void Fields(V& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("onExitTime", onExitTime);
  }
};

// The authored frame-animation state machine that an Animator plays.
struct AnimatorController {
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  template <class V>
  void Fields(V& v) {
    v("defaultState", defaultState);
    v("states", states);
    v("parameters", parameters);
    v("transitions", transitions);
  }
};

}  // namespace pawlish
