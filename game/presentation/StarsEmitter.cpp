/*
 * Sends out a ring of stars at random angles each time the timer runs out. Each star has three
 * tweens (move, fade and spin), and the end of the move cleans up the other two and the star.
 */
#include "game/presentation/StarsEmitter.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"

namespace pawlish {

void StarsEmitter::Update(float dt) {
  // OnEnable sets the timer to the full delay, so the first update after enabling emits at once.
  if (timer >= DELAY_BETWEEN_EMISSIONS) {
    Emit();
    timer = 0;
  }
  timer += dt;
}

void StarsEmitter::Emit() {
  ++bursts;
  Game& game = Game::Current();
  TweenManager& tweens = game.Tweens();
  Node& emitter = GetNode();
  const Vec2 origin = emitter.Position();
  // Stars live 8 s and bursts come at least 0.6 s apart, so up to 14 bursts, or 252 stars, can be
  // in the air together.
  for (int i = 0; i < STARS_PER_EMISSION; ++i) {
    Node& star = starPrefab ? Instantiate(starPrefab, emitter) : emitter.AddChild("Star");
    Image* picture = star.GetComponent<Image>();
    if (!picture) {
      star.AddComponent<UIRect>().size = {60, 60};
      picture = &star.AddComponent<Image>();
      picture->picture = "art/icons/star.svg";
    }
    star.SetPosition(origin);
    const float angle = game.GetRandom().Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    const Ref<Node> self(star);
    Tween fade = tweens.Fade(*picture, 0.0f, ANIMATION_TIME);
    // Loops without end, so it has to be killed by hand when the move completes.
    Tween spin = tweens.Rotate(star, 360.0f, ANIMATION_TIME / 3).SetLoops(-1);
    tweens.Move(star, origin + Vec2{std::cos(angle), std::sin(angle)} * FLIGHT_DISTANCE, ANIMATION_TIME)
        .OnComplete([self, fade, spin]() mutable {
          fade.Kill();
          spin.Kill();
          if (self) self->Destroy();
        });
  }
}

}  // namespace pawlish
