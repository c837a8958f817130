#pragma once

namespace pawlish {

// Where a component's Update runs in the frame, in the order of the game's main loop.  Components
// of one phase run in tree order; everything not listed runs in Default, before the scheduler's
// timers and delayed calls.  The numbers are gaps on purpose, so a phase can be slotted between.
enum class UpdatePhase : int {
  Default = 0,
  LevelClock = 100,
  Reception = 200,
  Visitors = 250,
  Assistant = 400,
  Dispenser = 500,
};

constexpr int PhaseOrder(UpdatePhase phase) { return static_cast<int>(phase); }

}  // namespace pawlish
