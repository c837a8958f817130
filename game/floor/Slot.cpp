/*
 * Moves carriables in and out of a place and applies its drawing rules to them. Insert records the
 * carriable, moves its node under the slot, then sets facing and draw order. Take forgets it and
 * reports, but leaves the node where it is.
 */
#include "game/floor/Slot.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/floor/Animal.h"

namespace pawlish {

void Slot::Insert(Carriable& carriable, bool disableAnimator) {
  contained = carriable;
  Node& node = carriable.GetNode();
  if (disableAnimator) {
    if (auto* animator = node.GetComponent<Animator>()) animator->SetEnabled(false);
  }
  node.SetParent(&GetNode(), true);
  node.SetPosition(GetNode().Position());
  // Listeners find the slot filled and the node in place, but the facing and draw order not yet
  // set.
  onInsert(*this, &carriable);
  if (carriable.IsAnimal()) {
    auto& animal = static_cast<Animal&>(carriable);
    animal.PlayAnimations(playAnimalAnimations);
    animal.ShowShadow(showAnimalShadow);
  }
  ResetFlip(carriable);
  carriable.SetSortingOrder(sortingOrder);
}

Carriable* Slot::Take() {
  Carriable* taken = contained.Get();
  contained.Reset();
  // The slot already counts as empty for listeners.
  onRemove(*this, taken);
  return taken;
}

void Slot::ResetFlip() {
  if (Carriable* c = Get()) ResetFlip(*c);
}

void Slot::ResetFlip(Carriable& carriable) {
  Node& node = carriable.GetNode();
  Vec2 scale = node.LocalScale();
  // fabs drops the old sign, so repeated calls agree: an x scale of -0.8 becomes 0.8 with
  // flipToLeft and -0.8 without.
  scale.x = std::fabs(scale.x) * (flipToLeft ? 1.0f : -1.0f);
  node.SetLocalScale(scale);
}

void Slot::SetSortingOrder(int value) {
  sortingOrder = value;
  if (Carriable* c = Get()) c->SetSortingOrder(value);
}

void Slot::ShowBorder(bool value) {
  if (auto* border = GetNode().GetComponent<Sprite>()) border->color.a = value ? 1.0f : 0.0f;
}

}  // namespace pawlish
