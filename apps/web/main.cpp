// pawlish.html: the game as a web page.  The browser's animation frame drives the loop; the save
// folder lives on IndexedDB; services answer from the browser's event loop.  The page's script
// (shell.html) calls the exported functions below: the driver's JSON-line commands for tests,
// the page's state, and page hide.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "apps/driver/Driver.h"
#include "apps/pawlish/AppWindow.h"
#include "apps/pawlish/LayoutDump.h"
#include "engine/audio_sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input_sdl/SdlInput.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Camera.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/SandboxAdverts.h"
#include "engine/web/BrowserNotificationPopper.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/BrowserUrlOpener.h"
#include "engine/web/FetchRemoteConfig.h"
#include "game/app/AppBoot.h"
#include "game/app/HeadlessGame.h"
#include "game/app/LoadingScreen.h"
#include "game/app/StoreBoot.h"
#include "game/base/Game.h"
#include "game/floor/CameraScaler.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/IAPManager.h"
#include "game/ui/CheatsPopup.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

// Emscripten's own home folder: the save lives below it, on IndexedDB.
constexpr const char* DATA_DIR = "/home/web_user/.local/share/pawlish";
constexpr double NOTIFICATION_CHECK_SECONDS = 1.0;

double Seconds(Uint64 from, Uint64 to) { return static_cast<double>(to - from) / SDL_GetPerformanceFrequency(); }

EM_JS(void, MarkFirstFrame, (), {
  if (Module.pawlishFirstFrameMs === undefined) Module.pawlishFirstFrameMs = performance.now();
});

EM_JS(int, PageHidden, (), { return document.hidden ? 1 : 0; });

// The player's game: what apps/pawlish's PlayOnce sets up, with the browser's services.
class PageGame {
 public:
  explicit PageGame(AppWindow& window) : window_(window) {
    GameOptions options;
    options.dataDir = DATA_DIR;
    options.seed = std::random_device{}();
    game_ = std::make_unique<Game>(options);
    Game& game = *game_;
    camera_ = &game.Singleton<Camera>();
    renderer_ = std::make_unique<SdlRenderer>(window.Renderer(), game.ContentDir());
    camera_->SetViewport(renderer_->OutputSize());
    input_ = &game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), *camera_));
    game.Emplace<AudioDevice>(std::make_unique<SdlAudioDevice>(game.ContentDir()));
    game.Emplace<UrlOpener>(std::make_unique<BrowserUrlOpener>());
    const char* remote = std::getenv("PAWLISH_REMOTE_CONFIG_URL");
    game.Emplace<RemoteConfig>(std::make_unique<FetchRemoteConfig>(remote ? remote : ""));
    auto notifications = std::make_unique<DesktopNotifications>(options.dataDir / DesktopNotifications::FILE_NAME,
                                                                std::make_shared<BrowserNotificationPopper>());
    notifications_ = notifications.get();
    game.Emplace<LocalNotifications>(std::move(notifications));
    InstallSandboxStore(game, std::chrono::milliseconds(250));
    SandboxAdvertsOptions adverts;
    adverts.latency = std::chrono::milliseconds(400);
    game.Emplace<RewardedAds>(std::make_unique<SandboxAdverts>(adverts));
    game.Emplace<Analytics>(std::make_unique<JsonLinesAnalytics>(options.dataDir / "analytics.jsonl"));
    input_->fullScreen = window.FullScreen();
    input_->onToggleFullScreen += [this] {
      window_.ToggleFullScreen();
      input_->fullScreen = window_.FullScreen();
    };
    BootGame(game);
    sdlInput_ = std::make_unique<SdlInput>(*input_);
    last_ = lastNotificationCheck_ = SDL_GetPerformanceCounter();
  }
  ~PageGame() { game_->Prefs().Flush(); }

  Game& GetGame() { return *game_; }

  void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Hidden();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      UIManager::Instance().OnApplicationPause(false);
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) renderer_->OnDeviceReset();
    if (event.type == SDL_WINDOWEVENT) renderer_->Invalidate();
    sdlInput_->HandleEvent(event, window_.PixelsPerPoint());
  }

  void Frame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    camera_->SetViewport(renderer_->OutputSize());
    game_->Tick(static_cast<float>(Seconds(last_, now)));
    last_ = now;
    if (game_->Singleton<DebugPanelSwitch>().restartWanted) {
      game_->Prefs().DeleteAll();
      game_->Prefs().Flush();
      restartWanted_ = true;
    }
    if (Seconds(lastNotificationCheck_, now) >= NOTIFICATION_CHECK_SECONDS) {
      lastNotificationCheck_ = now;
      notifications_->DeliverDue(game_->Clock().Now(), PageHidden() != 0);
    }
    renderer_->Draw(game_->GetScene().Root(), *camera_);
    renderer_->Present();
  }
  bool RestartWanted() const { return restartWanted_; }
  // What a finger can press now, in CSS pixels (apps/pawlish/LayoutDump.h).
  std::string Layout() { return LayoutLine(*game_, *input_, *camera_, window_.PixelsPerPoint()); }

  // The page goes to the background or away: pause, and the save onto IndexedDB now.
  void Hidden() {
    UIManager::Instance().OnApplicationPause(true);
    game_->Prefs().Flush();
    BrowserStorage::Sync();
  }

 private:
  AppWindow& window_;
  std::unique_ptr<Game> game_;
  Camera* camera_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  Input* input_ = nullptr;
  std::unique_ptr<SdlInput> sdlInput_;
  DesktopNotifications* notifications_ = nullptr;
  Uint64 last_ = 0;
  Uint64 lastNotificationCheck_ = 0;
  bool restartWanted_ = false;
};

// A test's game: the driver's commands, drawn on the page as apps/pawlish's --script draws them.
class DrivenGame {
 public:
  explicit DrivenGame(AppWindow& window) : driver_(out_, DATA_DIR), window_(window) {}

  std::string Run(const std::string& line) {
    out_.str({});
    driver_.RunLine(line);
    return out_.str();
  }

  void Frame() {
    HeadlessGame& session = *driver_.Session();
    Game& game = session.GetGame();
    // A reset makes a new game, with textures of its own.
    if (!renderer_ || drawn_ != &session) renderer_ = std::make_unique<SdlRenderer>(window_.Renderer(), game.ContentDir());
    drawn_ = &session;
    LevelManager* level = GameManager::Instance().GetLevelManager();
    if (level && level->InGame() && !UIManager::Instance().HUDShown()) UIManager::Instance().ShowHUD(true);
    Camera& camera = game.Singleton<Camera>();
    camera.SetViewport(renderer_->OutputSize());
    const CameraScaler scaler(&camera);
    camera.SetSize(UIManager::Instance().HUDShown() ? scaler.InGameOthographicSize()
                                                    : scaler.MainScreenOrthographicSize());
    renderer_->Draw(game.GetScene().Root(), camera);
    renderer_->Present();
  }

 private:
  std::ostringstream out_;
  Driver driver_;
  AppWindow& window_;
  std::unique_ptr<SdlRenderer> renderer_;
  HeadlessGame* drawn_ = nullptr;
};

struct Page {
  std::unique_ptr<AppWindow> window;
  std::unique_ptr<PageGame> game;
  std::unique_ptr<DrivenGame> driven;
  bool touched = false;
  long frames = 0;
  std::string answer;  // kept for the caller of the last exported function
};

Page& ThePage() {
  static Page page;
  return page;
}

void FirstTouch() {
  Page& page = ThePage();
  if (page.touched) return;
  page.touched = true;  // the audio resumes by itself (SDL's autoResumeAudioContext)
  BrowserNotificationPopper::AskPermission();
}

void Frame() {
  Page& page = ThePage();
  if (!BrowserStorage::Ready()) return;  // the save is still coming back from IndexedDB
  if (!page.game && !page.driven) page.game = std::make_unique<PageGame>(*page.window);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN || event.type == SDL_KEYDOWN) FirstTouch();
    if (page.game) page.game->HandleEvent(event);
  }
  if (page.driven) {
    page.driven->Frame();
  } else {
    page.game->Frame();
    if (page.game->RestartWanted()) page.game.reset();  // the next frame boots a fresh game
  }
  if (++page.frames == 1) MarkFirstFrame();
}

}  // namespace
}  // namespace pawlish

extern "C" {

// One driver command line (apps/driver/README.md); its output lines.  The first call ends the
// player's game (saved) and the page shows the driver's from then on, on the same save folder.
EMSCRIPTEN_KEEPALIVE const char* pawlish_command(const char* line) {
  pawlish::Page& page = pawlish::ThePage();
  if (!page.driven) {
    page.game.reset();
    page.driven = std::make_unique<pawlish::DrivenGame>(*page.window);
  }
  page.answer = page.driven->Run(line);
  return page.answer.c_str();
}

// {"booted":true,"frames":N,"currentLevelIndex":I,"loadingScreen":B,"remote":{"state","version"},
// "storeReady":B}: whether a game runs, the frames drawn, the save record's current level,
// whether the loading screen is up, how the remote configuration was handled (the driver's
// "remote") and whether the store has answered its initialisation.
EMSCRIPTEN_KEEPALIVE const char* pawlish_page_state() {
  pawlish::Page& page = pawlish::ThePage();
  pawlish::Json state{{"booted", page.game || page.driven}, {"frames", page.frames}};
  if (page.game || page.driven) {
    const pawlish::GameDataManager& data = pawlish::GameDataManager::Instance();
    state["currentLevelIndex"] = pawlish::PlayerData::Instance().CurrentLevelIndex();
    state["loadingScreen"] = pawlish::LoadingScreen::Enabled();
    state["remote"] = {{"state", pawlish::GameDataManager::RemoteStateName(data.Remote())},
                       {"version", data.gameData.version}};
    const auto* store = pawlish::Game::Current().FindSceneSingleton<pawlish::IAPManager>();
    state["storeReady"] = store && store->Initialized();
  }
  page.answer = state.dump();
  return page.answer.c_str();
}

// The player's game's --dump-layout line (apps/pawlish/LayoutDump.h); "{}" while none runs.
EMSCRIPTEN_KEEPALIVE const char* pawlish_page_layout() {
  pawlish::Page& page = pawlish::ThePage();
  page.answer = page.game ? page.game->Layout() : "{}";
  return page.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void pawlish_page_hidden() {
  pawlish::Page& page = pawlish::ThePage();
  if (page.game) page.game->Hidden();
  pawlish::BrowserStorage::Sync();
}

}  // extern "C"

int main() {
  // The content is packed into the page's file system at /content (apps/web/CMakeLists.txt).
  setenv("PAWLISH_CONTENT_DIR", "/content", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawlish: cannot start SDL (%s)\n", SDL_GetError());
    return 1;
  }
  // The canvas fills the page (shell.html); the window starts at its size and follows it.
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  pawlish::Page& page = pawlish::ThePage();
  page.window = std::make_unique<pawlish::AppWindow>(width > 0 ? static_cast<int>(width) : 1280,
                                                     height > 0 ? static_cast<int>(height) : 720, false);
  if (!page.window->Ok()) return 1;
  pawlish::BrowserStorage::Mount(pawlish::DATA_DIR);
  emscripten_set_main_loop(pawlish::Frame, 0, 0);
  return 0;
}
