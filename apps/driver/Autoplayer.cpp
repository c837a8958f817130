/*
 * Plays the running level frame by frame: a step decides whether the bot looks at the salon now,
 * and if so takes a snapshot, asks the tactics for touches and carries them out as player taps.
 * The constructor subscribes to the level's events, so visitor counts and the outcome arrive by
 * callback while frames run. The result string doubles as the state: anything but "running" ends
 * the loop in Play.
 */
#include "apps/driver/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "apps/driver/LevelSnapshot.h"
#include "game/app/HeadlessGame.h"
#include "game/app/MainScene.h"
#include "game/floor/AssistantController.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"

namespace pawlish {

Autoplayer::Autoplayer(HeadlessGame& game, AutoplayPolicy policy) : game_(game), taps_(game.Scene()) {
  tactics_.policy = policy;
  LevelManager& level = game_.Scene().Level();
  level_.Add(level.onLevelEvent, [this](LevelEventType type, int value) {
    if (type == LevelEventType::SERVE_CLIENTS) result_.served += value;
    if (type == LevelEventType::LOSE_CLIENT) result_.lost += value;
  });
  // The coins are read at the end: an unloaded level has none.
  level_.Add(level.onWin, [this] { End("won"); });
  level_.Add(level.onLose, [this] { End("lost"); });
}

AutoplayResult Autoplayer::Play(double maxSeconds) {
  // 2.5 s become 150 frames. The small subtraction keeps a product that floating point leaves a
  // hair above a whole number from adding a frame.
  const long maxFrames = static_cast<long>(std::ceil(maxSeconds * 60.0 - 1e-6));
  for (long i = 0; i < maxFrames && !Ended(); ++i) {
    Step();
    game_.Frame();
  }
  return Result();
}

void Autoplayer::Step() {
  const long frame = frames_++;
  MainScene& scene = game_.Scene();
  if (!scene.Level().InGame()) return;
  // A player looks again when the assistant stops or coins appear, and now and then anyway.
  const AssistantController& assistant = scene.Assistant();
  const bool idle = assistant.interactionQueue.empty() && !assistant.blocked;
  bool coins = false;
  for (const auto& counter : scene.Reception().receptionCounters) coins = coins || (counter && counter->HasCoins());
  const bool becameIdle = idle && !wasIdle_;
  wasIdle_ = idle;
  const bool casual = tactics_.policy == AutoplayPolicy::Casual;
  // A casual player waits out nextLook_ whatever happens; a skilled one looks early when the
  // assistant has just become idle or coins lie on a counter.
  if (frame < nextLook_ && (casual || (!becameIdle && !coins))) return;

  bool tapped = false;
  for (const Touch& touch : tactics_.Next(LevelSnapshot::Take(scene))) {
    Make(touch);
    tapped = tapped || touch.kind == Touch::Kind::STATION || touch.kind == Touch::Kind::DISCARD || casual;
    if (casual) break;  // one touch, then a breath
  }
  if (casual && tapped) {
    nextLook_ = frame + CASUAL_FRAMES_BETWEEN_TOUCHES;
    return;
  }
  // At frame 100, a walking assistant is looked at again at 130 and a waiting one at 106, or at
  // 101 when this look tapped a station or discarded something.
  nextLook_ = frame + (!idle ? FRAMES_BETWEEN_LOOKS_WHILE_WALKING : tapped ? 1 : FRAMES_BETWEEN_LOOKS_WHILE_WAITING);
}

void Autoplayer::Make(const Touch& touch) {
  switch (touch.kind) {
    case Touch::Kind::COINS: taps_.TouchCoins(touch.index); break;
    case Touch::Kind::POWERUP: taps_.Powerup(); break;
    case Touch::Kind::STATION: taps_.TapStation(touch.station, touch.index); break;
    case Touch::Kind::DISCARD: taps_.Discard(touch.index); break;
  }
}

void Autoplayer::End(const char* result) {
  result_.result = result;
  const LevelManager& level = game_.Scene().Level();
  result_.coins = level.levelStats.Coins.Value();
  result_.likes = level.levelStats.Likes.Value();
  result_.smiles = level.levelStats.Smiles.Value();
  result_.timeLeft = std::max(0.0, static_cast<double>(level.maxTime - level.currentTime));
}

AutoplayResult Autoplayer::Result() const {
  AutoplayResult result = result_;
  if (!Ended()) result.coins = game_.Scene().Level().levelStats.Coins.Value();
  // Rounded to milliseconds: 100 frames give 1.667 s, still precise enough to recover the frame
  // count.
  result.seconds = std::round(static_cast<double>(frames_) / 60.0 * 1000.0) / 1000.0;
  return result;
}

}  // namespace pawlish
