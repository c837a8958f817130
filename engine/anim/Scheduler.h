#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pawlish {

// One step of a routine: called once per frame with the frame time; returns true while the
// routine wants more frames.
using Routine = std::function<bool(float dt)>;
// 0 means "no routine"; handles are never reused, so a stale one simply reads as not running.
using RoutineHandle = uint64_t;

// A routine that counts `seconds` of frame time (standing still while `isPaused` says so) and
// then calls `action`.  The count runs while it is below `seconds`; the call comes on the step
// after it was reached, so a delay of 0 calls at its first step.
Routine MakeDelay(float seconds, std::function<void()> action, std::function<bool()> isPaused = {});

// Routines stepped once per frame, in start order.
class Scheduler {
 public:
  // Runs the routine's first step at once with the current frame time; a routine started during
  // Step is next stepped on the following frame.  Returns 0 for an empty routine.
  RoutineHandle Start(Routine routine);
  // True if the routine was running.  A stopped routine never steps again, also when it is
  // stopped by another routine during the same Step.
  bool Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  void StopAll();

  // Delayed call, see MakeDelay.
  RoutineHandle Delay(float seconds, std::function<void()> action, std::function<bool()> isPaused = {});

  // Sets the frame time and steps every running routine once.
  void Step(float dt);
  // Frame time handed to first steps of routines started outside Step.
  void SetFrameDelta(float dt) { frameDelta_ = dt; }
  size_t RunningCount() const;

 private:
  struct Entry {
    RoutineHandle handle;
    Routine routine;
    bool alive;
  };
  void RunStep(Entry& entry);
  Entry* Find(RoutineHandle handle) const;
  void Compact();

  // unique_ptr: an entry must not move while its routine is being called.
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineHandle lastHandle_ = 0;
  float frameDelta_ = 0.f;
  int running_ = 0;  // nesting depth of routine calls; dead entries are removed only at 0
};

}  // namespace pawlish
