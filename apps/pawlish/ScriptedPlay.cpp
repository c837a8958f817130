/*
 * Runs a script through the driver undrawn, then plays the game it leaves in the window until the
 * frame statistics have their time. Each pass handles events, steps the autoplayer and the
 * session, draws, presents, counts and sleeps. Closing the window returns 0 without printing
 * statistics; an unreadable script returns 1.
 */
#include "apps/pawlish/ScriptedPlay.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "apps/driver/Autoplayer.h"
#include "apps/driver/Driver.h"
#include "apps/pawlish/AppOptions.h"
#include "apps/pawlish/AppWindow.h"
#include "apps/pawlish/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render_sdl/RasterDiskCache.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "game/app/HeadlessGame.h"
#include "game/base/Game.h"
#include "game/floor/CameraScaler.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace pawlish {

Camera& FitDriverCamera(Game& game, Vec2 output) {
  Camera& camera = game.Singleton<Camera>();
  camera.SetViewport(output);
  const CameraScaler scaler(&camera);
  // The scene is searched first, so Instance() is not called when the scene has no UIManager.
  const bool inLevel = game.FindSceneSingleton<UIManager>() && UIManager::Instance().HUDShown();
  camera.SetSize(inLevel ? scaler.InGameOthographicSize() : scaler.MainScreenOrthographicSize());
  return camera;
}

int PlayScriptInWindow(const AppOptions& options, AppWindow& window, const std::filesystem::path& dataDir) {
  std::ifstream script(options.script);
  if (!script) {
    Log::Error("app: cannot read the script " + options.script);
    return 1;
  }
  std::ostream discard(nullptr);
  Driver driver(discard, dataDir);
  for (std::string line; std::getline(script, line);) driver.RunLine(line);
  // Taken only after the last script line, since a command that resets the driver replaces the
  // session and would leave earlier references dangling.
  HeadlessGame& session = *driver.Session();
  Game& game = session.GetGame();
  SdlRenderer renderer(window.Renderer(), game.ContentDir(), RasterDiskCache::UserFolder());
  LevelManager* level = GameManager::Instance().GetLevelManager();
  const bool playing = level && level->InGame();
  // FitDriverCamera picks the level's camera size by the HUD, so a running level needs it up
  // before the first draw.
  if (playing && !UIManager::Instance().HUDShown()) UIManager::Instance().ShowHUD(true);
  std::unique_ptr<Autoplayer> bot = playing ? std::make_unique<Autoplayer>(session) : nullptr;

  FrameStats stats;
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
      if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) renderer.OnDeviceReset();
      if (AppWindow::LosesPicture(event)) renderer.Invalidate();
    }
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (bot && !bot->Ended()) bot->Step();
    session.Frame();
    renderer.Draw(game.GetScene().Root(), FitDriverCamera(game, renderer.OutputSize()));
    renderer.Present();
    // Only changed pictures count as presents: 600 loop frames with 300 changes in 10 seconds
    // print 30.0 fps.
    stats.Frame(renderer.FrameChanged());
    // Done drops the first second as warm-up, so a value of 5 plays for about 6 seconds. The
    // autoplayer may end sooner; frames go on without it.
    if (stats.Done(options.frameStats)) break;
    window.SleepRestOfFrame(frameStart, game.GetTime().TargetFrameRate());
  }
  stats.Print("pawlish");
  return 0;
}

}  // namespace pawlish
