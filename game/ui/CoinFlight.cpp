/*
 * Flies a picture over a curved path and reports when it sets off and when it lands. Fly creates a
 * node for the trip and destroys it on landing; the caller's callbacks do the paying or counting.
 */
#include "game/ui/CoinFlight.h"

#include "engine/anim/TweenManager.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

Vec2 CoinFlight::CoinTarget() {
  FlyingStuffController& layer = FlyingStuffController::Instance();
  // The targets are placed first, so the position read below is current.
  layer.PlaceTargets();
  return layer.pawCoinDefaultTarget->LocalPosition();
}

void CoinFlight::Fly(const std::string& picture, Vec2 start, Vec2 end, float delay, float duration,
                     std::function<void()> onStart, std::function<void()> onLand) {
  Game& game = Game::Current();
  Node* layer = UIManager::Instance().flyingStuffParent.Get();
  if (!layer) {
    // No layer to fly in: the reward still arrives.
    if (onStart) onStart();
    if (onLand) onLand();
    return;
  }
  Node& coin = ui::Picture(*layer, "FlyingCoin", picture, {90, 90}, start).GetNode();
  // Hidden through the delay, or waiting coins would sit in a pile at the start.
  coin.SetActive(false);
  Random& random = game.GetRandom();
  const float up = SPREAD * random.Range(-1.f, 1.f);
  const float right = SPREAD * random.Range(-1.f, 1.f);
  // From (0, 0) to (200, 400) with right = -100 and up = 50, the path bends through (0, 250).
  const Vec2 middle{(start.x + end.x) / 2 + right, (start.y + end.y) / 2 + up};
  // The handle empties if the coin is destroyed early, and the callbacks check it before touching
  // the node.
  Ref<Node> handle(&coin);
  game.Tweens()
      .Path(coin, middle, end, duration)
      .SetDelay(delay)
      .OnStart([handle, onStart] {
        if (handle) handle->SetActive(true);
        if (onStart) onStart();
      })
      .OnComplete([handle, onLand] {
        if (handle) handle->Destroy();
        if (onLand) onLand();
      });
}

}  // namespace pawlish
