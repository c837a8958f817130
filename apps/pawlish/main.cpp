// pawlish: the game window.
//   pawlish [--size WxH] [--screenshot FILE.png [--after SECONDS] [--script SCRIPT.jsonl]] [--debug] [--dump-layout] [--version] [--help]
//   pawlish --deliver-notifications
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/driver/Driver.h"
#include "apps/pawlish/AppOptions.h"
#include "apps/pawlish/AppWindow.h"
#include "apps/pawlish/LayoutDump.h"
#include "apps/pawlish/ScriptedPlay.h"
#include "apps/pawlish/FrameStats.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio_sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input_sdl/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render_sdl/RasterDiskCache.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/notify_dbus/DbusNotificationPopper.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/DesktopUrlOpener.h"
#include "game/app/AppBoot.h"
#include "game/app/StoreBoot.h"
#include "engine/services/DesktopAppEvents.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/SandboxAdverts.h"
#include "game/floor/CameraScaler.h"
#include "game/base/Game.h"
#include "game/base/GameVersion.h"
#include "game/app/HeadlessGame.h"
#include "game/app/LoadingScreen.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/CheatsPopup.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

constexpr float SCREENSHOT_STEP = 1.f / 60.f;
// --dump-layout looks every few frames: often enough for a test's clicks, cheap enough to play.
constexpr int LAYOUT_EVERY = 6;

std::filesystem::path DataDir() {
  if (const char* dir = std::getenv("PAWLISH_DATA_DIR"); dir && *dir) return dir;
  char* pref = SDL_GetPrefPath("", "pawlish");
  if (!pref) {
    Log::Warning(std::string("app: no per-user data folder (") + SDL_GetError() + "); progress is not saved");
    return {};
  }
  std::filesystem::path dir(pref);
  SDL_free(pref);
  return dir;
}

// Beside the save; none (nothing outlasts the run) when the save has no folder.
std::filesystem::path NotificationsFile(const std::filesystem::path& dataDir) {
  return dataDir.empty() ? std::filesystem::path() : dataDir / DesktopNotifications::FILE_NAME;
}

// How often the running game looks for a notification that fell due.
constexpr double NOTIFICATION_CHECK_SECONDS = 1.0;

double Seconds(Uint64 from, Uint64 to) { return static_cast<double>(to - from) / SDL_GetPerformanceFrequency(); }

int SaveFrame(SdlRenderer& renderer, Game& game, Camera& camera, const std::string& file) {
  camera.SetViewport(renderer.OutputSize());
  renderer.Draw(game.GetScene().Root(), camera);
  const bool saved = renderer.SaveScreenshot(file);
  if (saved) Log::Info("app: saved " + file);
  return saved ? 0 : 1;
}

int Frames(float seconds) { return static_cast<int>(seconds / SCREENSHOT_STEP + 0.5f); }

// The script's commands on the driver's game, then the frames without input, then the picture.
int ScriptedScreenshot(const AppOptions& options, AppWindow& window) {
  std::ifstream script(options.script);
  if (!script) {
    Log::Error("app: cannot read the script " + options.script);
    return 1;
  }
  // The driver's lines are for its own runs; here only the picture counts.
  std::ostream discard(nullptr);
  Driver driver(discard, DataDir());
  SdlRenderer renderer(window.Renderer(), driver.Session()->GetGame().ContentDir());
  auto fit = [&](Game& game) -> Camera& { return FitDriverCamera(game, renderer.OutputSize()); };
  for (std::string line; std::getline(script, line);) driver.RunLine(line);
  HeadlessGame& session = *driver.Session();
  // The driver plays levels without screens; a player would see the level's HUD.
  LevelManager* level = GameManager::Instance().GetLevelManager();
  if (level && level->InGame() && !UIManager::Instance().HUDShown()) UIManager::Instance().ShowHUD(true);
  // Fitted before the frames too: overlays that follow the floor (the lessons' spotlights) place
  // themselves through it.
  fit(session.GetGame());
  for (int i = Frames(options.after); i > 0; --i) session.Frame();
  Game& game = session.GetGame();
  return SaveFrame(renderer, game, fit(game), options.screenshot);
}

bool DebugWanted(const AppOptions& options) {
  if (options.debug) return true;
  const char* env = std::getenv("PAWLISH_DEBUG");
  return env && std::string(env) == "1";
}

enum class Ended { Quit, Restart };

// One game from its boot until the window closes or the testers' panel wipes the save.
Ended PlayOnce(const AppOptions& options, AppWindow& window, int& rc) {
  const bool screenshot = !options.screenshot.empty();
  GameOptions gameOptions;
  gameOptions.dataDir = DataDir();
  if (!screenshot) gameOptions.seed = std::random_device{}();
  Game game(gameOptions);
  Log::Info("app: content from " + game.ContentDir().string());
  DebugPanelSwitch& debug = game.Singleton<DebugPanelSwitch>();
  debug.enabled = DebugWanted(options);
  Camera& camera = game.Singleton<Camera>();
  // Screenshots draw every picture from its SVG, as a fresh install would.
  SdlRenderer renderer(window.Renderer(), game.ContentDir(), screenshot ? std::filesystem::path() : RasterDiskCache::UserFolder());
  camera.SetViewport(renderer.OutputSize());
  Input& input = game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), camera));
  input.fullScreen = window.FullScreen();
  Ref<LoadingScreen> loading = &BootGame(game);
  if (!screenshot) {
    // The loading screen is up before the sound, the services and the rest of the game start.
    renderer.Draw(game.GetScene().Root(), camera);
    renderer.Present();
    if (options.frameStats > 0.f) std::printf("pawlish: first frame %.3f s\n", FrameStats::SinceProcessStart());
  }
  if (screenshot)
    game.Emplace<AudioDevice>(std::make_unique<NullAudioDevice>());
  else
    game.Emplace<AudioDevice>(std::make_unique<SdlAudioDevice>(game.ContentDir()));
  game.Emplace<UrlOpener>(std::make_unique<DesktopUrlOpener>());
  DesktopNotifications* notifications = nullptr;
  if (!screenshot) {
    auto desktop = std::make_unique<DesktopNotifications>(NotificationsFile(gameOptions.dataDir),
                                                          std::make_shared<DbusNotificationPopper>(AppWindow::TITLE));
    notifications = desktop.get();
    game.Emplace<LocalNotifications>(std::move(desktop));
  }
  // A store that answers as a network would; screenshots take it at once.
  InstallSandboxStore(game, screenshot ? std::chrono::milliseconds(0) : std::chrono::milliseconds(250));
  SandboxAdvertsOptions adverts;
  adverts.latency = screenshot ? std::chrono::milliseconds(0) : std::chrono::milliseconds(400);
  game.Emplace<RewardedAds>(std::make_unique<SandboxAdverts>(adverts));
  if (!gameOptions.dataDir.empty())
    game.Emplace<Analytics>(std::make_unique<JsonLinesAnalytics>(gameOptions.dataDir / "analytics.jsonl"));
  if (!screenshot)
    game.Emplace<AppEvents>(std::make_unique<DesktopAppEvents>(game.FindSingleton<Analytics>(), std::chrono::milliseconds(300)));
  input.onToggleFullScreen += [&] {
    window.ToggleFullScreen();
    input.fullScreen = window.FullScreen();
  };

  if (screenshot) {
    for (int i = Frames(options.after); i > 0; --i) game.Tick(SCREENSHOT_STEP);
    rc = SaveFrame(renderer, game, camera, options.screenshot);
    return Ended::Quit;
  }

  SdlInput sdlInput(input);
  FrameStats stats;
  bool first = true;
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 lastNotificationCheck = last;
  std::string lastLayout;
  int frames = 0;
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        OnApplicationPause(game, true);
        game.Prefs().Flush();
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        OnApplicationPause(game, false);
      if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) renderer.OnDeviceReset();
      if (AppWindow::LosesPicture(event)) renderer.Invalidate();
      sdlInput.HandleEvent(event, window.PixelsPerPoint());
    }
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    camera.SetViewport(renderer.OutputSize());
    game.Tick(static_cast<float>(Seconds(last, frameStart)));  // Time clamps a hitch
    last = frameStart;
    if (debug.restartWanted) {
      // Whatever the rest of that frame saved again goes too, before the game's last flush.
      game.Prefs().DeleteAll();
      return Ended::Restart;
    }
    if (notifications && Seconds(lastNotificationCheck, frameStart) >= NOTIFICATION_CHECK_SECONDS) {
      lastNotificationCheck = frameStart;
      // Shown only while the player is elsewhere; in front of the game a due one is just marked.
      notifications->DeliverDue(game.Clock().Now(), !window.Focused());
    }
    // A minimised window still ticks (timers, saves) but draws nothing.
    const bool shown = window.Shown();
    if (shown) {
      renderer.Draw(game.GetScene().Root(), camera);
      renderer.Present();
    }
    if (options.dumpLayout && ++frames % LAYOUT_EVERY == 0) {
      std::string line = LayoutLine(game, input, camera, window.PixelsPerPoint());
      if (line != lastLayout) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        lastLayout = std::move(line);
      }
    }
    if (options.frameStats > 0.f && loading && loading->Loaded()) {
      std::printf("pawlish: play ready %.3f s\n", FrameStats::SinceProcessStart());
      loading = nullptr;
    }
    if (first) stats.Restart();  // the warm-up counts from the first frame
    first = false;
    stats.Frame(shown && renderer.FrameChanged());
    if (options.frameStats > 0.f && stats.Done(options.frameStats)) {
      stats.Print("pawlish");
      running = false;
    }
    window.SleepRestOfFrame(frameStart, game.GetTime().TargetFrameRate());
  }
  game.Prefs().Flush();
  rc = 0;
  return Ended::Quit;
}

// For a user timer while the game is closed: what fell due since the last delivery, once each.
int DeliverNotifications() {
  const std::filesystem::path dir = DataDir();
  if (dir.empty()) return 1;
  DesktopNotifications notifications(NotificationsFile(dir), std::make_shared<DbusNotificationPopper>(AppWindow::TITLE));
  const int shown = notifications.DeliverDue(RealDeviceClock().Now());
  Log::Info("app: delivered " + std::to_string(shown) + " notification(s)");
  return 0;
}

int Run(const AppOptions& options) {
  AppWindow window(options.width, options.height, !options.screenshot.empty());
  if (!window.Ok()) return 1;
  if (!options.script.empty() && options.frameStats > 0.f) return PlayScriptInWindow(options, window, DataDir());
  if (!options.script.empty()) return ScriptedScreenshot(options, window);
  int rc = 0;
  while (PlayOnce(options, window, rc) == Ended::Restart) {
  }
  return rc;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  const pawlish::AppOptions options = pawlish::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "pawlish: %s\n%s", options.error.c_str(), pawlish::AppOptions::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(pawlish::AppOptions::Usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pawlish %s\n", pawlish::GAME_VERSION);
    return 0;
  }
  if (options.deliverNotifications) return pawlish::DeliverNotifications();
  const bool screenshot = !options.screenshot.empty();
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  // A screenshot needs no screen: without a display, draw off-screen.
  if (screenshot && noDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Before SDL, which would add its own lines while it looks for one.
  if (!screenshot && noDisplay && !std::getenv("SDL_VIDEODRIVER")) {
    std::fputs("pawlish: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); --screenshot works without one\n", stderr);
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawlish: cannot open a display (%s); --screenshot works without one\n", SDL_GetError());
    return 1;
  }
  // SDL falls back to drivers without a screen; a window there would run unseen for ever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!screenshot && (driver == "offscreen" || driver == "dummy")) {
    std::fprintf(stderr, "pawlish: no display to open a window on (video driver %s); --screenshot works without one\n",
                 driver.c_str());
    SDL_Quit();
    return 1;
  }
  const int rc = pawlish::Run(options);
  SDL_Quit();
  return rc;
}
