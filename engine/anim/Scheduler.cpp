/*
 * Steps callables once per frame and forgets them when they return false or are stopped. Ending a
 * routine only clears its alive flag; the entry is erased once no routine call is on the stack.
 * That lets routines start and stop others, or themselves, from inside a step.
 */
#include "engine/anim/Scheduler.h"

#include <algorithm>

namespace pawlish {

// Elapsed time lives in the closure, hence mutable. With 1 s and steps of 0.5, two steps count up
// to 1.0 and the third calls the action.
Routine MakeDelay(float seconds, std::function<void()> action, std::function<bool()> isPaused) {
  return [seconds, current = 0.f, action = std::move(action), isPaused = std::move(isPaused)](float dt) mutable {
    if (current < seconds) {
      if (!isPaused || !isPaused()) current += dt;
      return true;
    }
    if (action) action();
    return false;
  };
}

RoutineHandle Scheduler::Start(Routine routine) {
  if (!routine) return 0;
  const RoutineHandle handle = ++lastHandle_;
  entries_.push_back(std::make_unique<Entry>(Entry{handle, std::move(routine), true}));
  Entry& entry = *entries_.back();
  RunStep(entry);
  // The first step may already have ended the routine, so the returned handle can be stale at
  // once.
  if (running_ == 0) Compact();
  return handle;
}

void Scheduler::RunStep(Entry& entry) {
  ++running_;
  const bool more = entry.routine(frameDelta_);
  --running_;
  // The flag is only ever cleared here: a routine that stopped itself stays dead even if it
  // returns true.
  if (!more) entry.alive = false;
}

// May return a dead entry still awaiting removal, so callers check alive as well.
Scheduler::Entry* Scheduler::Find(RoutineHandle handle) const {
  if (handle == 0) return nullptr;
  // Handles grow with start order, and so does the list.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), handle,
                             [](const std::unique_ptr<Entry>& e, RoutineHandle h) { return e->handle < h; });
  return it != entries_.end() && (*it)->handle == handle ? it->get() : nullptr;
}

bool Scheduler::Stop(RoutineHandle handle) {
  Entry* entry = Find(handle);
  if (!entry || !entry->alive) return false;
  entry->alive = false;
  if (running_ == 0) Compact();
  return true;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const Entry* entry = Find(handle);
  return entry && entry->alive;
}

void Scheduler::StopAll() {
  for (auto& e : entries_) e->alive = false;
  if (running_ == 0) Compact();
}

RoutineHandle Scheduler::Delay(float seconds, std::function<void()> action, std::function<bool()> isPaused) {
  return Start(MakeDelay(seconds, std::move(action), std::move(isPaused)));
}

void Scheduler::Step(float dt) {
  frameDelta_ = dt;
  // Index loop over the count at entry: routines started meanwhile wait for the next frame.
  const size_t count = entries_.size();
  // Indexing stays valid because nothing is erased while a routine runs, and new entries go to the
  // end.
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.alive) RunStep(entry);
  }
  if (running_ == 0) Compact();
}

size_t Scheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
}

void Scheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
}

}  // namespace pawlish
