#include "game/app/HeadlessGame.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeLocalNotifications.h"
#include "engine/services/CurlRemoteConfig.h"
#include "game/ui/CheatsPopup.h"
#include "engine/services/FakeRemoteConfig.h"
#include "game/app/MainScene.h"
#include "game/tutorial/TutorialManager.h"
#include "game/app/StoreBoot.h"
#include "engine/services/SandboxAdverts.h"
#include "engine/services/SandboxStore.h"
#include "game/presentation/SkeletonQuads.h"
#include "game/progress/GameDataManager.h"

namespace pawlish {

HeadlessGame::HeadlessGame(const HeadlessOptions& options)
    : clock_(std::make_shared<FakeDeviceClock>(options.now)), clockBase_(options.now) {
  if (const Locale* locale = Locale::Find(options.locale))
    Locale::SetCurrent(*locale);
  else
    Log::Warning("headless: unknown locale \"" + options.locale + "\"; keeping " + std::string(Locale::Current().Name()));

  GameOptions gameOptions;
  gameOptions.seed = options.seed;
  gameOptions.dataDir = options.dataDir;
  gameOptions.contentDir = options.contentDir;
  gameOptions.clock = clock_;
  game_ = std::make_unique<Game>(gameOptions);
  SkeletonQuads::SetDrawing(options.drawFigures);

  // Whatever an earlier run saved in the folder is gone: the store holds the given values only.
  PrefStore& prefs = game_->Prefs();
  prefs.DeleteAll();
  for (const auto& [key, value] : options.prefs) prefs.SetString(key, value);

  // An offline configuration service never answers, so the authored record stays.
  if (options.remoteConfigUrl.empty()) {
    game_->Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>());
  } else {
#ifdef __EMSCRIPTEN__
    // The page's driver plays offline: its fetch client belongs to the page's own game.
    Log::Warning("headless: no remote configuration client in the browser; playing offline");
    game_->Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>());
#else
    CurlRemoteConfigOptions remote;
    remote.url = options.remoteConfigUrl;
    remote.timeoutMs = options.remoteConfigTimeoutMs;
    game_->Emplace<RemoteConfig>(std::make_unique<CurlRemoteConfig>(remote));
#endif
  }
  game_->Emplace<Analytics>(std::make_unique<FakeAnalytics>());
  // Scripts read the scheduled set back instead of waiting for it.
  game_->Emplace<LocalNotifications>(std::make_unique<FakeLocalNotifications>());
  // Answers at once; each frame waits for them, so a script plays the same every time.
  store_ = &InstallSandboxStore(*game_, std::chrono::milliseconds(0));
  game_->Emplace<AudioDevice>(std::make_unique<NullAudioDevice>());
  GameDataManager& data = GameDataManager::Instance();
  // A document that is not a JSON object is refused with a warning of its own.
  if (!options.config.empty()) data.ImportGameData(options.config);

  game_->Singleton<DebugPanelSwitch>().enabled = options.debugPanel;
  game_->Singleton<TutorialSwitch>().lessonsOn = options.lessons;
  scene_ = &MainScene::Build(*game_);
}

HeadlessGame::~HeadlessGame() = default;

SandboxAdverts& HeadlessGame::InstallSandboxAdverts(const SandboxAdvertsOptions& options) {
  auto adverts = std::make_unique<SandboxAdverts>(options);
  adverts_ = adverts.get();
  game_->Emplace<RewardedAds>(std::move(adverts));
  return *adverts_;
}

void HeadlessGame::Frame() {
  ++frames_;
  ++framesSinceBase_;
  clock_->Set(clockBase_.AddSeconds(static_cast<double>(framesSinceBase_) / 60.0));
  const auto start = std::chrono::steady_clock::now();
  store_->Settle();
  if (adverts_) adverts_->Settle();
  game_->Tick(FRAME_SECONDS);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // A headless frame ends with its save on disk, so whoever drives it can rely on what it saved.
  game_->Prefs().WaitForBackgroundWrite();
  slowestFrameMs_ = std::max(slowestFrameMs_, ms);
  ++framesTimed_;
}

double HeadlessGame::TakeSlowestFrameMs(long* frames) {
  if (frames) *frames = framesTimed_;
  const double slowest = slowestFrameMs_;
  slowestFrameMs_ = 0.0;
  framesTimed_ = 0;
  return slowest;
}

void HeadlessGame::SetWallClock(DateTime now) {
  clockBase_ = now;
  framesSinceBase_ = 0;
  clock_->Set(now);
}

void HeadlessGame::AdvanceWallClock(double seconds) { SetWallClock(clock_->Now().AddSeconds(seconds)); }

}  // namespace pawlish
