#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "apps/driver/PlayerTaps.h"
#include "engine/io/JsonRecord.h"
#include "game/app/HeadlessGame.h"

namespace pawlish {

// Runs driver commands, one JSON object per line, on a headless game and writes what happens as
// JSON lines.  The protocol is documented in apps/driver/README.md; commands are only ever added.
class Driver {
 public:
  // `dataDir`: where each reset keeps its save file; empty keeps it in memory.  `drawFigures`
  // off: no window draws the driver's games (HeadlessOptions::drawFigures).
  Driver(std::ostream& out, std::filesystem::path dataDir, bool drawFigures = true);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // One script line; blank lines are skipped.  Output is flushed when the line is done.
  void RunLine(std::string_view line);
  // The game the commands play; a fresh one after every reset.
  HeadlessGame* Session() { return session_.get(); }

 private:
  using Command = std::function<void(const Json&)>;
  void Register(const std::string& name, Command command);

  void Reset(const Json& command);
  void Player(const Json& command);
  void Level(const Json& command);
  void Advance(const Json& command);
  void Frames(const Json& command);
  void Tap(const Json& command);
  void TapVisitor(const Json& command);
  void TouchCoins(const Json& command);
  void Discard(const Json& command);
  void Powerup(const Json& command);
  void SecondChance(const Json& command);
  void Quit(const Json& command);
  void Pause(const Json& command);
  void WallClock(const Json& command);
  void State(const Json& command);
  void Autoplay(const Json& command);
  void PlayCampaign(const Json& command);
  void Remote(const Json& command);
  void Config(const Json& command);
  void FrameTimes(const Json& command);

  PlayerTaps Taps();
  static int CounterArg(const Json& command);
  void Touched(const char* command, bool made);

  void StartSession(HeadlessOptions options);
  void RunFrames(long frames);
  void EndSession();
  // Every output line goes through here; sounds as they play.
  void Emit(const Json& line);
  // The game's own lines (events, sounds, logs), held back while a campaign prints its own.
  void EmitUnlessMuted(const Json& line);

  std::ostream& out_;
  std::filesystem::path dataDir_;
  bool drawFigures_ = true;
  std::map<std::string, Command, std::less<>> commands_;
  std::unique_ptr<HeadlessGame> session_;
  Subscription sound_;
  bool muted_ = false;
};

}  // namespace pawlish
