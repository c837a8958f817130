/*
 * Maps command names to handlers and runs them against one headless game at a time. RunLine parses
 * a line, looks up its "cmd" and calls the handler; whatever that throws as a std::exception
 * becomes an "error" line, so a script survives bad input. StartSession replaces the game and
 * hooks its sounds, level events and endings to the output. Those lines and the log go through
 * EmitUnlessMuted, which a campaign silences, while answers to commands go straight to Emit.
 * Handlers rely on session_ being set, which is why the constructor starts a game before any line
 * is run.
 */
#include "apps/driver/Driver.h"

#include <cmath>

#include "apps/driver/Autoplayer.h"
#include "apps/driver/Campaign.h"
#include "apps/driver/CommandArgs.h"
#include "apps/driver/LessonCommands.h"
#include "apps/driver/LevelRecord.h"
#include "apps/driver/PlayerFields.h"
#include "apps/driver/PlayerTaps.h"
#include "apps/driver/ScreenCommands.h"
#include "apps/driver/StateSnapshot.h"
#include "engine/core/Log.h"
#include "game/app/MainScene.h"
#include "game/base/AudioService.h"
#include "game/core/EnumTable.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameDataDocument.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// The carriage return is stripped at the end only, for scripts with CRLF line ends. The result is
// a view into the caller's text, not a copy.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A string value as it is; any other JSON value as its text.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// A script may not ask for more game time in one command than this: a typo like 1e9 would hang
// the run for days instead of failing.
constexpr double MAX_COMMAND_SECONDS = 24 * 60 * 60;

// Both limits are checked before the value is turned into a frame count, so FramesFor gets 0 to
// 86400 from here.
double SecondsArg(const Json& command, const char* key, double fallback) {
  const double seconds = NumberArg(command, key, fallback);
  if (seconds < 0) throw CommandError(std::string("\"") + key + "\" must not be negative");
  if (seconds > MAX_COMMAND_SECONDS) throw CommandError(std::string("\"") + key + "\" is more than a day of game time");
  return seconds;
}

// At 60 frames a second, 1 s gives ceil(59.999999) = 60, 0.01 s gives ceil(0.599999) = 1 and 0 s
// gives 0.
long FramesFor(double seconds) {
  // Whole frames until `seconds` have passed; a hair of rounding must not add a frame.
  return static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
}

}  // namespace

// `out` is kept by reference and must outlive the driver. The log listener is set before the first
// game starts, so lines logged while that game comes up are written too.
Driver::Driver(std::ostream& out, std::filesystem::path dataDir, bool drawFigures)
    : out_(out), dataDir_(std::move(dataDir)), drawFigures_(drawFigures) {
  Register("reset", [this](const Json& c) { Reset(c); });
  Register("player", [this](const Json& c) { Player(c); });
  Register("level", [this](const Json& c) { Level(c); });
  Register("advance", [this](const Json& c) { Advance(c); });
  Register("frames", [this](const Json& c) { Frames(c); });
  Register("tap", [this](const Json& c) { Tap(c); });
  Register("tapVisitor", [this](const Json& c) { TapVisitor(c); });
  Register("touchCoins", [this](const Json& c) { TouchCoins(c); });
  Register("discard", [this](const Json& c) { Discard(c); });
  Register("powerup", [this](const Json& c) { Powerup(c); });
  Register("secondChance", [this](const Json& c) { SecondChance(c); });
  Register("quit", [this](const Json& c) { Quit(c); });
  Register("pause", [this](const Json& c) { Pause(c); });
  Register("wallclock", [this](const Json& c) { WallClock(c); });
  Register("state", [this](const Json& c) { State(c); });
  Register("autoplay", [this](const Json& c) { Autoplay(c); });
  Register("campaign", [this](const Json& c) { PlayCampaign(c); });
  Register("remote", [this](const Json& c) { Remote(c); });
  Register("config", [this](const Json& c) { Config(c); });
  Register("frameTimes", [this](const Json& c) { FrameTimes(c); });
  // These commands get a function that looks up the game, not the pointer itself: a reset replaces
  // session_, and a stored pointer would be left dangling.
  ScreenCommands::Register([this](const std::string& n, Command c) { Register(n, std::move(c)); }, [this] { return session_.get(); }, [this](const Json& j) { Emit(j); });

  Log::SetListener([this](const LogLine& line) { EmitUnlessMuted(Json{{"log", line.text}}); });
  // Commands before the first reset play a game with every default.
  HeadlessOptions first;
  // The same default as Reset, where "tutorial" is false unless the command says otherwise.
  first.lessons = false;
  StartSession(first);
  out_.flush();
}

// The game goes first, so what it logs while closing still reaches the output. The listener
// captures `this` and has to be removed before the driver is gone.
Driver::~Driver() {
  EndSession();
  Log::SetListener(nullptr);
}

// A name registered twice keeps the later command. The screen commands are registered last, so
// they would win over a built-in one of the same name.
void Driver::Register(const std::string& name, Command command) { commands_[name] = std::move(command); }

// `name` stays empty until "cmd" has been read, and the error text depends on that: a failing tap
// reports "tap: ..." while a line that is not JSON reports only its own message.
void Driver::RunLine(std::string_view rawLine) {
  const std::string_view line = Trim(rawLine);
  if (line.empty()) return;
  std::string parseError;
  std::optional<Json> command = ParseJson(line, &parseError);
  std::string name;
  try {
    if (!command) throw CommandError("bad JSON: " + parseError);
    if (!command->is_object()) throw CommandError("a command is a JSON object");
    name = StringArg(*command, "cmd", "");
    if (name.empty()) throw CommandError("the command has no \"cmd\"");
    auto it = commands_.find(name);
    if (it == commands_.end()) throw CommandError("unknown command \"" + name + "\"");
    // Lines the handler has written before it throws stay in the output; the error line follows
    // them.
    it->second(*command);
  } catch (const std::exception& e) {
    // A bad line is reported and the script goes on.
    Emit(Json{{"error", name.empty() ? std::string(e.what()) : name + ": " + e.what()}});
  }
  out_.flush();
  Log::Clear();  // every line went out already; a long script must not pile them up
}

// The -1 keeps the object on a single line, as the line protocol needs. Invalid UTF-8 is replaced
// instead of throwing, which matters because RunLine also calls this from its catch block, where a
// second exception would escape.
void Driver::Emit(const Json& line) { out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n'; }

void Driver::EmitUnlessMuted(const Json& line) {
  if (!muted_) Emit(line);
}

// Does nothing without a game, so the first StartSession can call it as well as a reset and the
// destructor.
void Driver::EndSession() {
  if (!session_) return;
  // What the old game plays while it is torn down is not part of the script.
  sound_.Reset();
  session_.reset();
}

// The options come by value because drawFigures is overwritten here: it is set for the whole
// driver, not by a command.
void Driver::StartSession(HeadlessOptions options) {
  options.drawFigures = drawFigures_;
  EndSession();  // the old game goes before the new one becomes current
  session_ = std::make_unique<HeadlessGame>(options);
  if (AudioService* audio = session_->GetGame().Audio())
    sound_ = audio->onSoundPlayed.Subscribe([this](SoundKey key) { EmitUnlessMuted(Json{{"sound", ToString(key)}}); });
  LevelManager& level = session_->Scene().Level();
  level.onLevelEvent.Subscribe([this](LevelEventType type, int value) {
    EmitUnlessMuted(Json{{"event", ToString(type)}, {"value", value}});
  });
  level.onWin.Subscribe([this] { EmitUnlessMuted(Json{{"end", "won"}}); });
  level.onLose.Subscribe([this] { EmitUnlessMuted(Json{{"end", "lost"}}); });
}

// Runs the frames back to back on the calling thread, so the command returns only when the game
// has got that far.
void Driver::RunFrames(long frames) {
  for (long i = 0; i < frames; ++i) session_->Frame();
}

// The fields are all read into `options` before StartSession is called, so a bad one throws while
// the running game is still untouched.
void Driver::Reset(const Json& command) {
  HeadlessOptions options;
  const long long seed = IntegerArg(command, "seed", 1);
  // Checked before the cast: -1 would otherwise turn into 2^64 - 1 as an unsigned seed.
  if (seed < 0) throw CommandError("\"seed\" must not be negative");
  options.seed = static_cast<uint64_t>(seed);
  if (const Json* now = FindArg(command, "now")) options.now = TimeArg(*now, "\"now\"");
  options.locale = StringArg(command, "locale", options.locale);
  options.debugPanel = BoolArg(command, "debug", false);
  options.lessons = BoolArg(command, "tutorial", false);
  if (const Json* prefs = FindArg(command, "prefs")) {
    if (!prefs->is_object()) throw CommandError("\"prefs\" must be an object of keys and values");
    // Preferences are handed over as text, so 5 and "5" both end up as "5", and true as "true".
    for (const auto& [key, value] : prefs->items()) options.prefs[key] = TextOf(value);
  }
  if (const Json* config = FindArg(command, "config")) {
    if (!config->is_object() && !config->is_string()) throw CommandError("\"config\" must be a configuration object");
    // A string is taken as the configuration text itself; an object is written out as JSON text
    // first.
    options.config = TextOf(*config);
  }
  if (const Json* remote = FindArg(command, "remoteConfig")) {
    if (!remote->is_object()) throw CommandError("\"remoteConfig\" must be an object with a \"url\"");
    options.remoteConfigUrl = StringArg(*remote, "url", "");
    if (options.remoteConfigUrl.empty()) throw CommandError("\"remoteConfig\" needs a \"url\"");
    // The limits are tested on the wide integer, before it is narrowed to the long that the
    // options hold.
    const long long timeoutMs = IntegerArg(*remote, "timeoutMs", options.remoteConfigTimeoutMs);
    if (timeoutMs < 1 || timeoutMs > 60000) throw CommandError("\"timeoutMs\" must be 1 to 60000");
    options.remoteConfigTimeoutMs = static_cast<long>(timeoutMs);
  }
  options.dataDir = dataDir_;
  StartSession(options);
}

// Fields are set one at a time on the live record. If one of them throws, those set before it stay
// changed.
void Driver::Player(const Json& command) {
  const Json* fields = FindArg(command, "set");
  if (!fields || !fields->is_object()) throw CommandError("\"set\" must be an object of save-record fields");
  PlayerData& player = PlayerData::Instance();
  for (const auto& [field, value] : fields->items()) SetPlayerField(player, field, value);
}

void Driver::Level(const Json& command) {
  // Everything is read before anything changes, so a bad line leaves the game as it was.
  const Json* record = FindArg(command, "level");
  std::optional<LevelData> custom;
  if (record) custom = ReadLevelRecord(*record);
  const bool hasIndex = FindArg(command, "index") != nullptr;
  // The 0 for a missing "index" is never applied, because hasIndex decides below whether the
  // player is moved at all.
  const long long index = IntegerArg(command, "index", 0);
  if (index < 0) throw CommandError("\"index\" must not be negative");
  const bool chargeUp = BoolArg(command, "chargeUp", false);
  const bool speedUpServices = BoolArg(command, "speedUpServices", false);
  const bool doubleUpEarnings = BoolArg(command, "doubleUpEarnings", false);

  MainScene& scene = session_->Scene();
  GameManager& manager = *scene.gameManager;
  // With both "index" and "level" given, the player's level index is moved but the level set up is
  // the custom record. The index and the boosts are in place before the setup, and the level
  // starts last.
  if (hasIndex) PlayerData::Instance().SetCurrentLevelIndex(static_cast<int>(index));
  manager.SetLevelBoosts(chargeUp, speedUpServices, doubleUpEarnings);
  if (custom)
    scene.Level().SetupLevel(*custom);
  else
    manager.SetupLevel();
  manager.StartLevel();
}

void Driver::Advance(const Json& command) {
  RunFrames(FramesFor(SecondsArg(command, "seconds", 0.0)));
}

void Driver::Frames(const Json& command) {
  const long long frames = IntegerArg(command, "n", 1);
  if (frames < 0) throw CommandError("\"n\" must not be negative");
  // The cap is 86400 * 60 = 5184000 frames, the same day of game time that "advance" allows. It is
  // checked before the cast to long, which has only 32 bits on some platforms.
  if (frames > FramesFor(MAX_COMMAND_SECONDS)) throw CommandError("\"n\" is more than a day of game time");
  RunFrames(static_cast<long>(frames));
}

void Driver::Tap(const Json& command) {
  const std::string name = StringArg(command, "station", "");
  if (name.empty()) throw CommandError("\"station\" names the station to tap");
  InteractableTag tag{};
  if (!TryParse(name, tag)) throw CommandError("unknown station \"" + name + "\"");
  Touched("tap", Taps().TapStation(tag, CounterArg(command)));
}

void Driver::TapVisitor(const Json& command) { Touched("tapVisitor", Taps().TapVisitor(CounterArg(command))); }

void Driver::TouchCoins(const Json& command) { Touched("touchCoins", Taps().TouchCoins(CounterArg(command))); }

void Driver::Discard(const Json& command) {
  const long long hand = IntegerArg(command, "hand", 0);
  // Only 0 to 1000 gets through, so the cast to int below cannot lose anything.
  if (hand < 0 || hand > 1000) throw CommandError("no hand " + std::to_string(hand));
  Touched("discard", Taps().Discard(static_cast<int>(hand)));
}

void Driver::Powerup(const Json&) { Touched("powerup", Taps().Powerup()); }

void Driver::SecondChance(const Json&) { session_->Scene().gameManager->StartSecondChance(); }

void Driver::Quit(const Json&) { session_->Scene().gameManager->Quit(); }

void Driver::Pause(const Json& command) {
  // Unlike most flags this one has no default: a missing value is refused here, so the fallback in
  // the next line is never used.
  if (!FindArg(command, "value")) throw CommandError("\"value\" must be true or false");
  GameManager::SetPause(BoolArg(command, "value", false));
}

// When both fields are given "set" wins and "advance" is ignored.
void Driver::WallClock(const Json& command) {
  if (const Json* set = FindArg(command, "set")) {
    session_->SetWallClock(TimeArg(*set, "\"set\""));
  } else if (FindArg(command, "advance")) {
    session_->AdvanceWallClock(NumberArg(command, "advance", 0.0));
  } else {
    throw CommandError("give \"advance\" (seconds) or \"set\" (a time)");
  }
}

void Driver::State(const Json&) { Emit(Json{{"state", StateSnapshot(session_->Scene())}}); }

void Driver::Autoplay(const Json& command) {
  const double maxSeconds = SecondsArg(command, "maxSeconds", 600.0);
  // Checked before the bot is built, so that a script which forgot to start a level gets an error
  // and not an empty result.
  if (!session_->Scene().Level().InGame()) throw CommandError("no level is being played");
  Autoplayer bot(*session_);
  const AutoplayResult result = bot.Play(maxSeconds);
  Emit(Json{{"autoplay",
             {{"result", result.result},
              {"served", result.served},
              {"lost", result.lost},
              {"coins", result.coins},
              {"seconds", result.seconds}}}});
}

void Driver::PlayCampaign(const Json& command) {
  const long long levels = IntegerArg(command, "levels", 40);
  if (levels < 1 || levels > 10000) throw CommandError("\"levels\" must be 1 to 10000");
  const std::string policy = StringArg(command, "policy", "skilled");
  if (policy != "skilled" && policy != "casual") throw CommandError("\"policy\" must be \"skilled\" or \"casual\"");
  // The campaign prints its own lines; the level's events, sounds and logs would drown them.
  muted_ = BoolArg(command, "quiet", true);
  // Muting comes before the boot, so events, sounds and logs from the boot are held back as well.
  ScreenCommands::Boot(*session_);
  // The callback uses Emit directly and so gets past the mute. It flushes after each line because
  // RunLine flushes only once the whole command is over, which for a campaign can take long.
  Campaign campaign(*session_, policy == "casual" ? AutoplayPolicy::Casual : AutoplayPolicy::Skilled,
                    [this](const Json& line) {
                      Emit(line);
                      out_.flush();
                    });
  campaign.Run(static_cast<int>(levels));
  muted_ = false;
}

// Made anew for each touch from the current scene, since a reset replaces the scene along with its
// game.
PlayerTaps Driver::Taps() { return PlayerTaps(session_->Scene()); }

// A missing "counter" means the first one, 0. The range check keeps the cast to int exact; it does
// not tell whether the level has that counter.
int Driver::CounterArg(const Json& command) {
  const long long counter = IntegerArg(command, "counter", 0);
  if (counter < 0 || counter > 1000) throw CommandError("no reception counter " + std::to_string(counter));
  return static_cast<int>(counter);
}

// `made` is the answer of PlayerTaps. A touch that went through prints nothing here; a blocked one
// prints its "ignored" line first, then may still move a lesson on.
void Driver::Touched(const char* command, bool made) {
  // The touch blocker swallowed it, as it would a finger.
  if (made) return;
  Emit(Json{{"ignored", command}, {"reason", "input blocked"}});
  // On a tap-to-continue step the blocked touch is still a tap on the screen.
  if (session_) LessonCommands::TapScreenIfLessonWaits(*session_);
}

void Driver::Remote(const Json&) {
  const GameDataManager& data = GameDataManager::Instance();
  Emit(Json{{"remote", {{"state", GameDataManager::RemoteStateName(data.Remote())}, {"version", data.gameData.version}}}});
}

void Driver::Config(const Json&) { Emit(Json{{"config", WriteGameDataDocument(GameDataManager::Instance().gameData)}}); }

void Driver::FrameTimes(const Json&) {
  long frames = 0;
  // The call also fills `frames`, so it has to come before the line is put together. Rounding
  // keeps three decimals: 16.66667 becomes 16.667.
  const double slowest = session_->TakeSlowestFrameMs(&frames);
  Emit(Json{{"frameTimes", {{"frames", frames}, {"slowestMs", std::round(slowest * 1000.0) / 1000.0}}}});
}

}  // namespace pawlish
