/*
 * Starts endless loops on the loading screen's named nodes. A node that is not found is skipped,
 * and without a current Game nothing moves.
 */
#include "game/app/LoadingScreenArt.h"

#include "engine/anim/TweenManager.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

void Hop(TweenManager& tweens, Node& node, float height, float seconds, float delay) {
  const Vec2 home = node.LocalPosition();
  tweens.MakeSequence()
      .AppendInterval(delay)
      .Append(tweens.LocalMove(node, {home.x, home.y + height}, seconds).SetEase(Ease::OutQuad))
      .Append(tweens.LocalMove(node, home, seconds).SetEase(Ease::InQuad))
      .AppendInterval(seconds * 1.5f)
      .SetLoops(-1)
      .SetTarget(&node);
}

}  // namespace

void AnimateLoadingKeyArt(Node& screen) {
  if (!Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  if (Node* title = screen.Find("Title"))
    tweens.Scale(*title, 1.04f, 1.1f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(title);
  if (Node* dog = screen.Find("Dog")) Hop(tweens, *dog, 46, 0.28f, 0.0f);
  if (Node* cat = screen.Find("Cat")) Hop(tweens, *cat, 38, 0.26f, 0.55f);
  if (Node* assistant = screen.Find("Assistant")) {
    // Starts at one end of the sway, so the yoyo swings evenly from -3 to 3.
    assistant->SetLocalRotation(-3.0f);
    tweens.Rotate(*assistant, 3.0f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(assistant);
  }
  if (Node* play = screen.Find("PlayButton"))
    tweens.Scale(*play, 1.06f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(play);
}

}  // namespace pawlish
