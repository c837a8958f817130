#pragma once
// --dump-layout: what a finger can press in the window, one JSON line whenever it changes, so a
// test can drive the real window with mouse events at the places the game draws its controls.
#include <string>

#include "engine/scene/Geometry.h"

namespace pawlish {

class Camera;
class Game;
class Input;

// {"buttons":[{"name","path","rect":[x,y,w,h]}], "stations":[{"tag","counter"?,"rect"}],
//  "lesson":{...the driver's "tutorial", "tapAnywhere"}, "level":{...the driver's state...}} in
// window points (the mouse's coordinates).  Only buttons and toggles that a press at their
// centre reaches are listed (a lesson's spotlight lets presses through); "lesson" only while the
// game teaches, "level" only while a level is in play.
std::string LayoutLine(Game& game, const Input& input, const Camera& camera, Vec2 pixelsPerPoint);

}  // namespace pawlish
