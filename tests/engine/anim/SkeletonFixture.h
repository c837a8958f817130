/*
 * Supplies the rig text, its parsed form and a listener that turns animation callbacks into lines
 * of text. Tests work out their expected positions, angles and log messages from the exact numbers
 * and names in the rig, so changing a key or a slot here changes results in several test files. A
 * test usually calls ArmRig(), builds its skeleton and state from the result, and attaches a
 * NotificationLog before playing anything.
 */
#pragma once
// A small arm rig read through the real loader, shared by the skeleton tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonLoader.h"

namespace pawlish::test {

// root ─ arm (x 10) ─ hand (x 5 along the arm).  Slots back to front: body, eyes, hat.
inline const char* ARM_RIG = R"({
  "name": "arm",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 30, "length": 5},
    {"name": "hand", "parent": "arm", "x": 5}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "torso"},
    {"name": "eyes", "bone": "arm", "attachment": "open", "color": "ffffff80"},
    {"name": "hat", "bone": "hand"}
  ],
  "skins": {
    "default": {
      "body": {"torso": {"picture": "art/torso.svg", "width": 4, "height": 2, "pivotX": 0, "pivotY": 2}},
      "eyes": {"open": {"picture": "art/open.svg", "width": 2, "height": 2},
               "closed": {"picture": "art/closed.svg", "width": 2, "height": 2}},
      "hat": {"hat1": {"picture": "art/hat1.svg", "width": 2, "height": 2},
              "hat2": {"picture": "art/hat2.svg", "width": 2, "height": 2}}
    },
    "fancy": {
      "body": {"torso": {"picture": "art/fancy_torso.svg", "width": 4, "height": 2}}
    }
  },
  "animations": {
    "Linear":  {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "Stepped": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}]}}},
    "Eased":   {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]},
                                             {"time": 1, "angle": 100}]}}},
    "Move": {
      "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 4, "y": -2}],
                         "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 2, "y": 0.5}]}},
      "slots": {"eyes": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 2, "color": "00000000"}]}}
    },
    "Blink": {
      "duration": 1,
      "slots": {"eyes": {"attachment": [{"time": 0.5, "name": "closed"}, {"time": 0.75, "name": "open"}]}},
      "events": [{"time": 0, "name": "begin"}, {"time": 0.5, "name": "blink"}, {"time": 1, "name": "finish"}]
    },
    "Wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 60}]}},
      "events": [{"time": 0.25, "name": "wave"}, {"time": 0.5, "name": "done"}]
    },
    "Lift": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 40}, {"time": 1, "angle": 40}]}}}
  }
})";

// The second argument is only a fallback label: the rig carries its own name, so log messages say
// "Skeleton arm". Each call parses the text again.
inline std::shared_ptr<const SkeletonData> ArmRig() { return SkeletonLoader::Parse(ARM_RIG, "arm rig"); }

// Writes every notification of the state as "<kind> <animation>[ <event>]".
struct NotificationLog {
  std::vector<std::string> lines;

  // The handlers capture `this`, so the log must stay at the same address for as long as the state
  // can still notify it. Call it before SetAnimation, or the first start is missed. The "done" key
  // of Wave, for example, is written as "event Wave done".
  void Listen(AnimationState& state) {
    state.onStart += [this](TrackEntry& e) { lines.push_back("start " + e.Name()); };
    state.onEvent += [this](TrackEntry& e, const std::string& name) { lines.push_back("event " + e.Name() + " " + name); };
    state.onEnd += [this](TrackEntry& e) { lines.push_back("end " + e.Name()); };
    state.onComplete += [this](TrackEntry& e) { lines.push_back("complete " + e.Name()); };
  }
  // Swapping empties the log, so the next call returns only what was added since this one.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
};

}  // namespace pawlish::test
