#pragma once
// The driver's view of the lessons: what the "ui" line reports of them, and a tap anywhere on
// the screen as a finger makes it.
#include "engine/io/JsonRecord.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

class Game;
class HeadlessGame;

class LessonCommands {
 public:
  // The "tutorial" object of the "ui" line; null when the game teaches nothing.  Rectangles are
  // screen pixels divided by `pixelsPerPoint` (the window's points).
  static Json Snapshot(Game& game, Vec2 pixelsPerPoint = {1, 1});
  static Json Snapshot(HeadlessGame& session);
  // The shown step ends with a tap anywhere on the screen (and the touch blocker is up).
  static bool WaitsForScreenTap(Game& game);
  // A finger lifted on an empty spot of the screen: the screens' global tap (on the next frame,
  // with its guard time, as the window's), or straight to the lessons before the app has booted.
  static void TapScreen(HeadlessGame& session);
  // The touch blocker swallowed a touch: on a tap-to-continue step it is still a screen tap.
  static void TapScreenIfLessonWaits(HeadlessGame& session);
};

}  // namespace pawlish
