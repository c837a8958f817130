#pragma once
#include <filesystem>

#include "engine/scene/Geometry.h"

namespace pawlish {

class AppWindow;
class Camera;
class Game;
struct AppOptions;

// The driver's game drawn as the booted window would draw it: the camera fitted to `output`
// pixels, at the level's size while the HUD is up, else at the main screen's.
Camera& FitDriverCamera(Game& game, Vec2 output);

// `options.script` run by the driver, then its game played in the window for
// `options.frameStats` seconds (the autoplayer playing a running level, a frame a refresh),
// the frame statistics printed at the end: the busy-level row of the window benchmark.
int PlayScriptInWindow(const AppOptions& options, AppWindow& window, const std::filesystem::path& dataDir);

}  // namespace pawlish
