/*
 * Turns a station's taps, queue refusals and busy flag into short tweens on its picture, halo,
 * badge, busy mark and timer ring. Attach subscribes to the first two, while LateUpdate polls the
 * flag and acts only when it changes. The tweens are targeted at the node or sprite they move, so
 * a new one can kill its predecessor first. With no current game there is no tween manager: the
 * counters and the busy mark still change, but nothing moves.
 */
#include "game/floor/StationFeedback.h"

#include "engine/anim/TweenManager.h"
#include "game/base/Game.h"
#include "game/floor/InteractableNode.h"

namespace pawlish {
namespace {

constexpr float GLOW_ALPHA = 0.85f;
constexpr float RING_PULSE_SCALE = 1.14f;
constexpr float RING_PULSE_SECONDS = 0.45f;

TweenManager* Tweens() { return Game::HasCurrent() ? &Game::Current().Tweens() : nullptr; }

}  // namespace

// The picture, glow and busy mark must be set before this call, because the resting scale is read
// and the halo and mark are hidden here.
void StationFeedback::Attach(InteractableNode& station) {
  station_ = station;
  if (picture) pictureScale_ = picture->LocalScale();
  tapSub_ = station.onTap.Subscribe([this](InteractableNode&) { Press(); });
  refusedSub_ = station.onQueueFull.Subscribe([this](InteractableNode&) { Refuse(); });
  // Off while unseen: a clear picture would still be drawn.
  if (glow) glow->GetNode().SetActive(false);
  if (busyMark) busyMark->SetActive(false);
}

void StationFeedback::OnDestroy() {
  if (TweenManager* tweens = Tweens()) tweens->KillByTarget(this);
}

void StationFeedback::LateUpdate(float /*dt*/) {
  const bool busy = station_ && station_->busy;
  if (busy != busyShown_) ShowBusy(busy);
}

void StationFeedback::ShowBusy(bool value) {
  busyShown_ = value;
  if (busyMark) busyMark->SetActive(value);
  TweenManager* tweens = Tweens();
  if (!timerRing) return;
  // The pulse loops without end, so a ring must be released here when work stops; the reset to 1
  // keeps one caught mid-pulse from staying enlarged.
  if (tweens) tweens->KillByTarget(timerRing.Get());
  timerRing->SetLocalScale({1, 1});
  // The ring breathes while the station works, so a busy station reads as such before a tap.
  if (value && tweens)
    tweens->Scale(*timerRing, RING_PULSE_SCALE, RING_PULSE_SECONDS)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(timerRing.Get());
}

void StationFeedback::Press() {
  ++presses_;
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  if (picture) {
    tweens->KillByTarget(picture.Get(), true);
    // Each squash starts from the scale saved in Attach, not the current one, so quick taps cannot
    // compound.
    picture->SetLocalScale(pictureScale_);
    const Vec2 squashed{pictureScale_.x * 1.07f, pictureScale_.y * 0.9f};
    tweens->MakeSequence()
        .Append(tweens->Scale(*picture, squashed, SQUASH_SECONDS * 0.3f).SetEase(Ease::OutQuad))
        .Append(tweens->Scale(*picture, pictureScale_, SQUASH_SECONDS * 0.7f).SetEase(Ease::OutBack))
        .SetTarget(picture.Get());
  }
  if (glow) {
    tweens->KillByTarget(glow.Get());
    glow->GetNode().SetActive(true);
    glow->color.a = GLOW_ALPHA;
    tweens->Fade(*glow, 0.0f, SQUASH_SECONDS * 1.6f)
        .SetEase(Ease::InQuad)
        .SetTarget(glow.Get())
        .OnComplete([halo = glow] {
          if (halo) halo->GetNode().SetActive(false);
        });
  }
  if (station_ && station_->busy && busyMark) Shake(*busyMark, 0.09f);
}

void StationFeedback::Refuse() {
  ++refusals_;
  if (picture) Shake(*picture, 0.12f);
  if (badge) Shake(*badge, 0.1f);
}

void StationFeedback::Shake(Node& node, float amplitude) {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  tweens->KillByTarget(&node, true);
  const Vec2 home = node.LocalPosition();
  Sequence shake = tweens->MakeSequence();
  // Five fading swings and the return home take a sixth of SHAKE_SECONDS each, 0.06 s. An
  // amplitude of 0.12 gives offsets of about +0.12, -0.098, +0.077, -0.055 and +0.034.
  const float step = SHAKE_SECONDS / 6;
  for (int i = 0; i < 5; ++i) {
    const float side = (i % 2 == 0 ? 1.0f : -1.0f) * amplitude * (1.0f - i * 0.18f);
    shake.Append(tweens->LocalMove(node, {home.x + side, home.y}, step).SetEase(Ease::InOutSine));
  }
  shake.Append(tweens->LocalMove(node, home, step)).SetTarget(&node);
}

}  // namespace pawlish
