/*
 * Fills in a speech bubble, turns it to face either way and pops it into view. Text and mark are
 * optional; the pop needs a current Game.
 */
#include "game/presentation/DialogBubble.h"

#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/base/Game.h"

namespace pawlish {

void DialogBubble::SetupText(const std::string& text, bool stepIsSkipable, bool inversed) {
  if (narratorText) narratorText->text = text;
  if (tapToContinueTransform) tapToContinueTransform->SetActive(stepIsSkipable);
  const Vec2 facing{inversed ? -1.0f : 1.0f, 1.0f};
  GetNode().SetLocalScale(facing);
  // Children inherit the mirror; mirroring them again reads right.
  if (narratorText) narratorText->GetNode().SetLocalScale(facing);
  if (tapToContinueTransform) tapToContinueTransform->SetLocalScale(facing);
  // Comes last because Animate takes the node's present scale as the one to return to: an inversed
  // bubble goes from x = -0.9 to -1.1 and rests at -1.
  Animate();
}

void DialogBubble::Animate() {
  Node& node = GetNode();
  const Vec2 scale = node.LocalScale();
  TweenManager& tweens = Game::Current().Tweens();
  tweens.KillByTarget(&node);
  node.SetLocalScale(scale * 0.9f);
  tweens.MakeSequence().Append(tweens.Scale(node, scale * 1.1f, 0.2f)).Append(tweens.Scale(node, scale, 0.1f)).SetTarget(&node);
}

}  // namespace pawlish
