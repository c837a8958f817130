/*
 * Plays three short reactions around a visitor's order: a refusal shake with a cross, a tick per
 * delivered part, and a payment burst. The Show methods switch their nodes on, then, if a tween
 * manager is available, end the sequence still running on their target and build a new one tagged
 * with that same target. That tag is how the next call finds the old sequence. The completion
 * callback hides what was shown, so without a current game the nodes appear but do not move.
 */
#include "game/level/VisitorFeedback.h"

#include <cmath>
#include <string>

#include "engine/anim/TweenManager.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

// Null when no game is current, so callers test the result before they use it.
TweenManager* Tweens() { return Game::HasCurrent() ? &Game::Current().Tweens() : nullptr; }

void Hide(const Ref<Node>& node) {
  if (node) node->SetActive(false);
}

}  // namespace

void VisitorFeedback::OnDestroy() {
  if (TweenManager* tweens = Tweens()) tweens->KillByTarget(this);
}

void VisitorFeedback::ShowWrongDelivery() {
  ++wrongDeliveries_;
  if (cross) cross->SetActive(true);
  TweenManager* tweens = Tweens();
  if (!tweens || !bubble) return;
  tweens->KillByTarget(bubble.Get(), true);
  // Read once and kept: a second refusal can arrive in mid-shake, and taking the shifted position
  // as home would make the bubble drift.
  if (!homeKnown_) {
    bubbleHome_ = bubble->LocalPosition();
    homeKnown_ = true;
  }
  const Vec2 home = bubbleHome_;
  Sequence shake = tweens->MakeSequence();
  for (int i = 0; i < 5; ++i) {
    // Sides alternate and shrink by 18% of the first swing a step: +0.12, -0.098, +0.077, -0.055,
    // +0.034.
    const float side = (i % 2 == 0 ? 1.0f : -1.0f) * 0.12f * (1.0f - i * 0.18f);
    shake.Append(tweens->LocalMove(*bubble, {home.x + side, home.y}, REFUSAL_SECONDS / 9).SetEase(Ease::InOutSine));
  }
  // Five swings and this return take six ninths of REFUSAL_SECONDS; the closing interval of a
  // third fills the rest, 0.7 s in all.
  shake.Append(tweens->LocalMove(*bubble, home, REFUSAL_SECONDS / 9));
  if (bubbleFrame) {
    bubbleFrame->color = {1.0f, 0.6f, 0.6f, bubbleFrame->color.a};
    // Runs beside the shake and brings green and blue from 0.6 back to 1 in 0.56 s. Alpha is read
    // afresh at each step, so a fade of the frame from elsewhere is kept.
    shake.Insert(0.0f, tweens->Float([f = bubbleFrame] { return f ? f->color.g : 1.0f; },
                                     [f = bubbleFrame](float v) {
                                       if (f) f->color = {1.0f, v, v, f->color.a};
                                     },
                                     1.0f, REFUSAL_SECONDS * 0.8f));
  }
  const Ref<VisitorFeedback> self(this);
  shake.AppendInterval(REFUSAL_SECONDS / 3).SetTarget(bubble.Get()).OnComplete([self, home] {
    if (!self) return;
    if (self->bubble) self->bubble->SetLocalPosition(home);
    if (self->bubbleFrame) self->bubbleFrame->color = {1, 1, 1, self->bubbleFrame->color.a};
    Hide(self->cross);
  });
}

void VisitorFeedback::ShowTick(Vec2 at) {
  if (ticks.empty()) return;
  // Round robin: with three ticks the calls use 0, 1, 2, then 0 again. The counter moves on before
  // the null test, so an empty entry costs one tick and does not block the next.
  const Ref<Node>& tick = ticks[static_cast<size_t>(ticksShown_) % ticks.size()];
  ++ticksShown_;
  if (!tick) return;
  tick->SetPosition(at);
  tick->SetActive(true);
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  tweens->KillByTarget(tick.Get(), true);
  // State is set again after the kill, so the new pop starts active, small and at `at`, whatever
  // the ended sequence left behind.
  tick->SetActive(true);
  tick->SetPosition(at);
  tick->SetLocalScale({0.3f, 0.3f});
  // Pops for 0.27 s, holds for 0.36 s, then rises and shrinks for 0.27 s: TICK_SECONDS in all. The
  // rise is measured from the local position just set, and the callback keeps its own copy of the
  // Ref.
  tweens->MakeSequence()
      .Append(tweens->Scale(*tick, 1.0f, TICK_SECONDS * 0.3f).SetEase(Ease::OutBack))
      .AppendInterval(TICK_SECONDS * 0.4f)
      .Append(tweens->LocalMove(*tick, tick->LocalPosition() + Vec2{0.0f, 0.35f}, TICK_SECONDS * 0.3f))
      .Join(tweens->Scale(*tick, 0.6f, TICK_SECONDS * 0.3f))
      .SetTarget(tick.Get())
      .OnComplete([tick] { Hide(tick); });
}

void VisitorFeedback::ShowPayment(int amount, bool delighted) {
  if (!burst) return;
  burst->SetActive(true);
  if (amountText) amountText->text = "+" + std::to_string(amount);
  for (auto& heart : hearts) heart->SetActive(delighted);
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  tweens->KillByTarget(burst.Get(), true);
  burst->SetActive(true);
  for (auto& heart : hearts) heart->SetActive(delighted);
  Sequence show = tweens->MakeSequence();
  if (amountText) {
    Node& label = amountText->GetNode();
    // An earlier burst leaves the label raised and faded out, so place, scale and alpha are all
    // reset.
    label.SetLocalPosition({0.0f, 0.0f});
    label.SetLocalScale({0.4f, 0.4f});
    amountText->color.a = 1.0f;
    show.Insert(0.0f, tweens->Scale(label, 1.0f, 0.3f).SetEase(Ease::OutBack));
    show.Insert(0.0f, tweens->LocalMove(label, {0.0f, 0.8f}, BURST_SECONDS).SetEase(Ease::OutQuad));
    // Starts at 0.78 s and lasts 0.52 s, so the text is gone just as its 1.3 s rise ends.
    show.Insert(BURST_SECONDS * 0.6f, tweens->Fade(*amountText, 0.0f, BURST_SECONDS * 0.4f));
  }
  // The coins spring out in a fan and drop back towards the counter.
  for (size_t i = 0; i < coins.size(); ++i) {
    if (!coins[i]) continue;
    Node& coin = *coins[i];
    coin.SetActive(true);
    coin.SetLocalPosition({0.0f, -0.2f});
    // Spreads the coins from 0.35 to 2.80 radians; six coins stand 0.49 apart. The max keeps a
    // single coin from dividing by zero.
    const float angle = 0.35f + 2.45f * static_cast<float>(i) / static_cast<float>(std::max<size_t>(coins.size() - 1, 1));
    const Vec2 top{std::cos(angle) * 0.9f, 0.3f + std::sin(angle) * 0.7f};
    show.Insert(0.0f, tweens->LocalMove(coin, top, BURST_SECONDS * 0.35f).SetEase(Ease::OutQuad));
    show.Insert(BURST_SECONDS * 0.35f,
                tweens->LocalMove(coin, {top.x * 1.2f, -0.9f}, BURST_SECONDS * 0.4f).SetEase(Ease::InQuad));
    // Fall and shrink end together, at 0.75 of BURST_SECONDS (0.35 + 0.4 and 0.55 + 0.2).
    show.Insert(BURST_SECONDS * 0.55f, tweens->Scale(coin, 0.2f, BURST_SECONDS * 0.2f));
    coin.SetLocalScale({1, 1});
  }
  for (size_t i = 0; i < hearts.size() && delighted; ++i) {
    if (!hearts[i]) continue;
    Node& heart = *hearts[i];
    // Centres the row on the burst: three hearts stand at -0.55, 0 and 0.55.
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(hearts.size() - 1)) * 0.55f;
    heart.SetLocalPosition({x, 0.2f});
    heart.SetLocalScale({0.2f, 0.2f});
    show.Insert(0.12f * static_cast<float>(i), tweens->Scale(heart, 1.0f, 0.35f).SetEase(Ease::OutBack));
    // The stagger outlasts BURST_SECONDS: the third heart starts at 0.24 s and ends at 1.54 s, and
    // the burst is hidden only after that.
    show.Insert(0.12f * static_cast<float>(i),
                tweens->LocalMove(heart, {x * 1.3f, 1.3f + 0.15f * static_cast<float>(i % 2)}, BURST_SECONDS)
                    .SetEase(Ease::OutQuad));
  }
  show.SetTarget(burst.Get()).OnComplete([b = burst] { Hide(b); });
}

}  // namespace pawlish
