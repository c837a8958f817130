/*
 * Switches one hand's display between empty, item and pet. Hide and both Setup calls set the same
 * four optional parts, so nothing shown for the previous content is left over. The refusal effect
 * runs apart from these, on tweens targeted at this component; that target is how a second refusal
 * or OnDestroy finds and kills them.
 */
#include "game/floor/InventorySlotView.h"

#include "engine/anim/TweenManager.h"
#include "game/base/Game.h"
#include "game/floor/AnimalFigure.h"

namespace pawlish {
namespace {

void Show(const Ref<Node>& node, bool value) {
  if (node) node->SetActive(value);
}

}  // namespace

void InventorySlotView::ShowRefusal() {
  if (refusedMark) refusedMark->SetActive(true);
  if (!Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  // Killed before the position is read below: sampling it while an earlier shake still moved the
  // node could take a mid-swing offset for home.
  tweens.KillByTarget(this, true);
  const Ref<InventorySlotView> self(this);
  Node& node = GetNode();
  const Vec2 home = node.LocalPosition();
  Sequence shake = tweens.MakeSequence();
  constexpr float AMPLITUDE = 12.0f;  // canvas pixels
  for (int i = 0; i < 5; ++i) {
    // Swings alternate sides and shrink by 18% of the amplitude each time: +12, -9.84, +7.68,
    // -5.52, +3.36 pixels from home.
    const float side = (i % 2 == 0 ? 1.0f : -1.0f) * AMPLITUDE * (1.0f - i * 0.18f);
    shake.Append(tweens.LocalMove(node, {home.x + side, home.y}, REFUSAL_SECONDS / 8).SetEase(Ease::InOutSine));
  }
  // Five swings and this return take 6/8 of REFUSAL_SECONDS (0.45 s); the interval below adds the
  // last quarter (0.15 s), so the whole effect lasts 0.6 s.
  shake.Append(tweens.LocalMove(node, home, REFUSAL_SECONDS / 8));
  if (plate) {
    plate->color = {1.0f, 0.55f, 0.55f, plate->color.a};
    // Inserted at time 0, so the tint fades alongside the shake: green and blue rise together from
    // 0.55 to 1 in 0.3 s, while alpha is kept.
    shake.Insert(0.0f, tweens.Float([p = plate] { return p ? p->color.g : 1.0f; },
                            [p = plate](float v) {
                              if (p) p->color = {1.0f, v, v, p->color.a};
                            },
                            1.0f, REFUSAL_SECONDS / 2));
  }
  shake.AppendInterval(REFUSAL_SECONDS / 4).AppendCallback([self] {
    if (self && self->refusedMark) self->refusedMark->SetActive(false);
  });
  shake.SetTarget(this).OnComplete([self, home] {
    if (!self) return;
    self->GetNode().SetLocalPosition(home);
    if (self->plate) self->plate->color = {1, 1, 1, self->plate->color.a};
    if (self->refusedMark) self->refusedMark->SetActive(false);
  });
}

void InventorySlotView::OnDestroy() {
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
}

void InventorySlotView::Hide() {
  Show(cross, false);
  if (itemView) itemView->GetNode().SetActive(false);
  Show(animalView, false);
  Show(emptyHandView, true);
}

void InventorySlotView::Setup(const std::string& itemSprite) {
  Show(cross, true);
  if (itemView) {
    itemView->GetNode().SetActive(true);
    itemView->picture = itemSprite;
  }
  Show(emptyHandView, false);
  Show(animalView, false);
}

void InventorySlotView::Setup(AnimalType animalType, const std::vector<ServiceType>& appliedServices) {
  Show(cross, true);
  Show(animalView, true);
  if (animalView) {
    if (auto* figure = animalView->GetComponentInChildren<AnimalFigure>(true)) {
      figure->Setup(animalType);
      figure->ServicesApplied(appliedServices);
      figure->StopAnimations();
    }
  }
  if (itemView) itemView->GetNode().SetActive(false);
  Show(emptyHandView, false);
}

}  // namespace pawlish
