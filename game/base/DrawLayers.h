#pragma once
// Every draw layer and draw order the game sets, bottom to top, in one list.  A node's layer
// picks its canvas (the world below UI_LAYER, the screens from it up); its draw order sorts it
// within the canvas.  Parts of one picture go a step above their layer's value.
#include "engine/render/ScreenLayout.h"

namespace pawlish {

// Canvas layers over the world.
namespace ScreenLayer {
constexpr int HUD = UI_LAYER;
constexpr int SCREENS = UI_LAYER + 10;        // popups and screens, with their dimmer
constexpr int HUD_HIGHLIGHT = UI_LAYER + 20;  // HUD parts lifted over the screens' dimmer
constexpr int TUTORIAL = UI_LAYER + 30;       // the lesson panel, over the screens and the HUD
constexpr int TOUCH_BLOCKER = UI_LAYER + 40;  // above every popup
constexpr int LOADING = UI_LAYER + 60;
constexpr int SYSTEM_DIALOG = UI_LAYER + 80;  // the platform's own sheets: store, adverts
}  // namespace ScreenLayer

// Draw orders on the salon floor.
namespace FloorOrder {
constexpr int BACKDROP_EDGES = -2;  // flat bands beyond the surround, for very wide windows
constexpr int BACKDROP_SURROUND = -1;
constexpr int BACKDROP = 0;
constexpr int DEPTH_ZERO = 100;       // something standing at height y: DEPTH_ZERO − 10 y, lower in front
constexpr int ORDER_BUBBLE = 860;     // visitors' order bubbles, over the counters and stations
constexpr int PATIENCE = 870;         // visitors' patience rings
constexpr int STATION_BADGE = 920;    // stations' queue badges and timers, over everything on the floor
}  // namespace FloorOrder

// Draw orders within the screens' canvases.
namespace ScreenOrder {
constexpr int HUD_LOWERED = -1;  // the HUD's goal, timer and visitors counter, normally
constexpr int HUD_RAISED = 1;    // … and while the second-chance offer lifts them
constexpr int CURRENCY_COUNTER = 20;
constexpr int FLYING_STUFF = 30;
constexpr int CURRENCY_COUNTER_OVER_POPUPS = 60;  // above popups and their backdrops
constexpr int TESTERS_PANEL = 100;  // the debug panel over everything, counters included
}  // namespace ScreenOrder

}  // namespace pawlish
