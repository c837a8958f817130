/*
 * Runs a chain of pulses: each is one tween of two yoyo loops, out and back, whose completion
 * starts the next after a fresh random delay. Disabling kills the tween, and enabling resets the
 * scale a cut pulse may have left.
 */
#include "game/presentation/ScaleTween.h"

#include "engine/scene/Node.h"
#include "game/base/Game.h"

namespace pawlish {

void ScaleTween::OnEnable() {
  GetNode().SetLocalScale({defaultScale, defaultScale});
  Pulse();
}

void ScaleTween::OnDisable() {
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
}

void ScaleTween::Pulse() {
  Game& game = Game::Current();
  const Ref<ScaleTween> self(this);
  game.Tweens()
      .Scale(GetNode(), maxScale, duration)
      .SetDelay(game.GetRandom().Range(minDelay, maxDelay))
      .SetLoops(2, LoopType::Yoyo)
      .SetTarget(this)
      .OnComplete([self] {
        if (!self || !self->IsActiveAndEnabled()) return;
        ++self->pulses;
        self->Pulse();
      });
}

}  // namespace pawlish
