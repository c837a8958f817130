/*
 * Plays short tween reactions on a character's figure node. Each reaction first settles the
 * figure, which stops the previous reaction and restores the rest pose, then queues a sequence of
 * moves; three of them also float small pictures up from the figure. The tweens, those of the
 * pictures included, are registered under the figure as target, so one kill by target ends a whole
 * reaction. Without a current Game the calls do nothing.
 */
#include "game/presentation/CharacterReactions.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/TweenManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/base/Game.h"

namespace pawlish::CharacterReactions {
namespace {

constexpr float DEGREES = 3.14159265f / 180.f;
// The drops leave the fur in a fixed fan, so the pet looks the same every time.
constexpr float DROP_ANGLES[] = {20.f, 55.f, 82.f, 105.f, 135.f, 165.f};
constexpr int DROPS = sizeof(DROP_ANGLES) / sizeof(DROP_ANGLES[0]);

constexpr std::string_view PIECE = "Reaction";

TweenManager* Tweens() { return Game::HasCurrent() ? &Game::Current().Tweens() : nullptr; }

// The figure back where it stands, before another reaction starts or after one ends.
void Settle(Node& figure, TweenManager& tweens) {
  tweens.KillByTarget(&figure);
  figure.SetLocalPosition({0.f, 0.f});
  figure.SetLocalRotation(0.f);
  const Vec2 scale = figure.LocalScale();
  // Keeps only the sign of x, which is the way the figure faces. A squash cut short at -1.07 goes
  // back to -1, so errors do not build up over repeated reactions.
  figure.SetLocalScale({scale.x < 0.f ? -1.f : 1.f, 1.f});
  // The pictures of a reaction cut short would stay up: their fade hid them at its end.
  for (size_t i = 0; i < figure.ChildCount(); ++i)
    if (figure.Child(i).Name().starts_with(PIECE)) figure.Child(i).SetActive(false);
}

// A picture under the figure, made once and reused; drawn over the figure and what it sits in.
Sprite& Piece(Node& figure, const std::string& what, const char* picture, Vec2 size) {
  // The shared prefix is what lets Settle recognise these children and hide them, leaving the
  // figure's other children alone.
  const std::string name = std::string(PIECE) + what;
  Node* node = figure.Find(name);
  if (!node) {
    node = &figure.AddChild(name);
    node->SetDrawOrder(10);  // over the tub's front as well
    Sprite& sprite = node->AddComponent<Sprite>();
    sprite.picture = picture;
    sprite.size = size;
  }
  // A reused piece was hidden at the end of its last flight and faded to 0, so both are undone
  // here. Its picture and size stay as they were first made.
  node->SetActive(true);
  Sprite& sprite = *node->GetComponent<Sprite>();
  sprite.color.a = 1.f;
  return sprite;
}

// Rises from `from` by `rise`, fading out, then hides.
void Float(Node& figure, Sprite& sprite, Vec2 from, Vec2 rise, float seconds, TweenManager& tweens) {
  Node& node = sprite.GetNode();
  node.SetLocalPosition(from);
  node.SetLocalScale({0.4f, 0.4f});
  // Targets the figure instead of the moving node, so that Settle stops this flight too.
  tweens.LocalMove(node, from + rise, seconds).SetEase(Ease::OutQuad).SetTarget(&figure);
  tweens.Scale(node, 1.f, seconds * 0.3f).SetEase(Ease::OutBack).SetTarget(&figure);
  Ref<Node> piece(&node);
  // Holds full opacity for the first half and fades over the second: for the drops, with 0.55 s in
  // all, the fade starts at 0.275 s. The weak reference covers a piece destroyed before the end.
  tweens.Fade(sprite, 0.f, seconds * 0.5f).SetDelay(seconds * 0.5f).SetTarget(&figure).OnComplete([piece] {
    if (piece) piece->SetActive(false);
  });
}

}  // namespace

void ShakeOffWater(Node& figure) {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  Settle(figure, *tweens);
  constexpr float swing = 10.f;
  // Six swings and the return to 0 take a seventh each, about 0.08 s, so the wiggle fills
  // SHAKE_SECONDS exactly.
  const float step = SHAKE_SECONDS / 7.f;
  Sequence wiggle = tweens->MakeSequence();
  for (int i = 0; i < 6; ++i) wiggle.Append(tweens->Rotate(figure, i % 2 ? -swing : swing, step).SetEase(Ease::InOutSine));
  wiggle.Append(tweens->Rotate(figure, 0.f, step)).SetTarget(&figure);
  for (int i = 0; i < DROPS; ++i) {
    Sprite& drop = Piece(figure, "Drop" + std::to_string(i), "art/effects/water_drop.svg", {0.2f, 0.27f});
    const float a = DROP_ANGLES[i] * DEGREES;
    const Vec2 out{std::cos(a), std::sin(a)};
    // Starts on a circle of radius 0.3 around a point 0.35 up and flies on outwards. The drop at
    // 20° starts near (0.28, 0.45) and moves by about (0.52, 0.19).
    Float(figure, drop, Vec2{0.f, 0.35f} + out * 0.3f, out * 0.55f, SHAKE_SECONDS, *tweens);
    // Turns the drop's upright picture along its flight: 90° would need no turn, 20° needs -70°.
    drop.GetNode().SetLocalRotation(DROP_ANGLES[i] - 90.f);
  }
}

void StrikePose(Node& figure) {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  Settle(figure, *tweens);
  // Settle has just made this 1 or -1; multiplying each x scale by it keeps a mirrored figure
  // mirrored through the stretch.
  const float sx = figure.LocalScale().x;
  // The steps add up to six of these: 1.5 up, 1.5 down, 1 squashed and 2 to recover, so 0.15 +
  // 0.15 + 0.1 + 0.2 = 0.6 s.
  const float t = POSE_SECONDS / 6.f;
  Sequence hop = tweens->MakeSequence();
  hop.Append(tweens->LocalMove(figure, {0.f, 0.28f}, t * 1.5f).SetEase(Ease::OutQuad))
      .Join(tweens->Scale(figure, Vec2{sx * 0.94f, 1.1f}, t * 1.5f))
      .Append(tweens->LocalMove(figure, {0.f, 0.f}, t * 1.5f).SetEase(Ease::InQuad))
      .Join(tweens->Scale(figure, Vec2{sx, 1.f}, t * 1.5f))
      .Append(tweens->Scale(figure, Vec2{sx * 1.12f, 0.9f}, t))
      .Append(tweens->Scale(figure, Vec2{sx, 1.f}, t * 2.f).SetEase(Ease::OutBack))
      .SetTarget(&figure);
  Sprite& sparkle = Piece(figure, "Sparkle", "art/icons/star.svg", {0.36f, 0.36f});
  Float(figure, sparkle, {0.38f, 0.7f}, {0.1f, 0.35f}, POSE_SECONDS * 1.3f, *tweens);
}

void JumpForJoy(Node& figure) {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  Settle(figure, *tweens);
  const float t = JUMP_SECONDS / 4.f;
  Sequence jump = tweens->MakeSequence();
  for (int i = 0; i < 2; ++i)
    jump.Append(tweens->LocalMove(figure, {0.f, 0.3f}, t).SetEase(Ease::OutQuad))
        .Append(tweens->LocalMove(figure, {0.f, 0.f}, t).SetEase(Ease::InQuad));
  jump.SetTarget(&figure);
  Sprite& heart = Piece(figure, "Heart", "art/icons/heart.svg", {0.5f, 0.5f});
  // The heart takes 1.6 times the jump, about 1.02 s against 0.64 s, so it is still rising after
  // the visitor has landed.
  Float(figure, heart, {0.f, 2.5f}, {0.f, 0.6f}, JUMP_SECONDS * 1.6f, *tweens);
}

void Stomp(Node& figure) {
  TweenManager* tweens = Tweens();
  if (!tweens) return;
  Settle(figure, *tweens);
  const float sx = figure.LocalScale().x;
  // One stomp is one unit down and two back up, 0.07 + 0.14 = 0.21 s; two of them fill
  // STOMP_SECONDS. The sideways shift goes left first, then right.
  const float t = STOMP_SECONDS / 6.f;
  Sequence stomp = tweens->MakeSequence();
  for (int i = 0; i < 2; ++i)
    stomp.Append(tweens->Scale(figure, Vec2{sx * 1.07f, 0.9f}, t).SetEase(Ease::OutQuad))
        .Join(tweens->LocalMove(figure, {i ? 0.06f : -0.06f, 0.f}, t))
        .Append(tweens->Scale(figure, Vec2{sx, 1.f}, t * 2.f).SetEase(Ease::OutBack))
        .Join(tweens->LocalMove(figure, {0.f, 0.f}, t * 2.f));
  stomp.SetTarget(&figure);
}

}  // namespace pawlish::CharacterReactions
