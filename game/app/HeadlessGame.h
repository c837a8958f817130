#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/DeviceClock.h"
#include "game/base/Game.h"

namespace pawlish {

class MainScene;
class SandboxAdverts;
class SandboxStore;
struct SandboxAdvertsOptions;

struct HeadlessOptions {
  uint64_t seed = 1;
  DateTime now = DateTime::FromCivil(2026, 1, 1, 12, 0, 0);
  std::string locale = "en-US";
  // Written into the preference store before anything reads it (the save record under
  // "playerData", the consent flag, ...).
  std::map<std::string, std::string> prefs;
  // A partial configuration document laid over the authored one; empty for none.
  std::string config;
  // The real remote configuration client on this address (tests serve it on 127.0.0.1); empty:
  // a service that never answers.
  std::string remoteConfigUrl;
  long remoteConfigTimeoutMs = 5000;
  // Folder of the save file; empty keeps the preference store in memory.
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  // Off when no window draws this game: figures keep their timelines but fill no quads.
  bool drawFigures = true;
  // The testers' panel, as a window started with --debug has it.
  bool debugPanel = false;
  // Off: the player is taught nothing, as if every lesson had been followed (the save record
  // is left as it is).
  bool lessons = true;
};

// The real game without a window: fixed 1/60 s frames, a device clock that moves with them, and
// services that never leave the machine.  With the same options and the same calls it plays the
// same way every time.  Shared by the headless driver, the benchmark and the tests.
class HeadlessGame {
 public:
  static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

  explicit HeadlessGame(const HeadlessOptions& options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Game& GetGame() { return *game_; }
  SandboxStore& Store() { return *store_; }
  // The window's advert player as the game's advert service; every frame then waits for its
  // answers as it does for the store's.
  SandboxAdverts& InstallSandboxAdverts(const SandboxAdvertsOptions& options);
  MainScene& Scene() { return *scene_; }
  FakeDeviceClock& Clock() { return *clock_; }

  // One frame; the device clock moves by the same step.
  void Frame();
  long Frames() const { return frames_; }
  // The longest wall-clock time one Frame took since the last call, and the frames since then.
  double TakeSlowestFrameMs(long* frames);
  // The wall clock jumps; the frames go on from there.
  void SetWallClock(DateTime now);
  void AdvanceWallClock(double seconds);

 private:
  std::shared_ptr<FakeDeviceClock> clock_;
  std::unique_ptr<Game> game_;
  SandboxStore* store_ = nullptr;  // owned by the game
  SandboxAdverts* adverts_ = nullptr;  // owned by the game; null with another advert service
  MainScene* scene_ = nullptr;
  // The clock is the last jump plus whole frames, so rounding to milliseconds never drifts.
  DateTime clockBase_;
  long framesSinceBase_ = 0;
  long frames_ = 0;
  double slowestFrameMs_ = 0.0;
  long framesTimed_ = 0;
};

}  // namespace pawlish
