/*
 * Fills the salon with still pets and an assistant, and shows them only while no level is being
 * played. Build makes everything once, hidden; LateUpdate then compares the level's state with
 * shown_ and calls Show on a change. The endless tweens are all tagged with this component, so a
 * single kill by target stops them when the state changes or the component goes.
 */
#include "game/presentation/SalonIdleLife.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Sprite.h"
#include "game/base/Game.h"
#include "game/floor/SpawnNode.h"
#include "game/level/LevelManager.h"
#include "game/presentation/StillAnimalFigure.h"

namespace pawlish {
namespace {

TweenManager* Tweens() { return Game::HasCurrent() ? &Game::Current().Tweens() : nullptr; }

}  // namespace

// The level's stations must be listed and in position before this call, since their places are
// copied once.
SalonIdleLife& SalonIdleLife::Build(Node& salon, LevelManager& level) {
  Node& node = salon.AddChild("IdleLife");
  SalonIdleLife& life = node.AddComponent<SalonIdleLife>();
  life.level = level;
  for (const auto& station : level.interactableNodes) {
    auto* spot = station ? dynamic_cast<SpawnNode*>(station.Get()) : nullptr;
    // Only spawn stations that have an animal slot get a pet.
    if (!spot || !spot->animalSlot) continue;
    StillAnimalFigure& pet = StillAnimalFigure::Add(node);
    pet.Setup(spot->animalToSpawn);
    pet.GetNode().SetPosition(spot->animalSlot->GetNode().Position());
    pet.SetSortingOrder(spot->animalSlot->sortingOrder);
    life.pets.push_back(pet.GetNode());
  }
  if (InteractableNode* table = level.GetInteractableNodeWithTag(InteractableTag::BATH1)) {
    // Waiting on the bath's left, in the open between the counters and the tub.
    Node& helper = node.AddChild("Assistant");
    helper.SetPosition(table->GetNode().Position() + Vec2{-1.75f, -0.3f});
    Sprite& picture = helper.AddComponent<Sprite>();
    picture.picture = "art/assistant/assistant.svg";
    picture.size = {1.1f, 2.4f};
    picture.pivot = {0.5f, 0.0f};
    // Six above the bath's picture, or 0 when the bath has no such child.
    helper.SetDrawOrder(table->GetNode().Find("Picture") ? table->GetNode().Find("Picture")->DrawOrder() + 6 : 0);
    life.assistant = helper;
  }
  life.Show(false);
  return life;
}

void SalonIdleLife::OnDestroy() {
  if (TweenManager* tweens = Tweens()) tweens->KillByTarget(this);
}

void SalonIdleLife::LateUpdate(float /*dt*/) {
  // A level that no longer exists counts as not idle, so the figures are hidden.
  const bool idle = level && !level->InGame();
  if (idle != shown_) Show(idle);
}

void SalonIdleLife::Show(bool value) {
  shown_ = value;
  TweenManager* tweens = Tweens();
  // The old loops must end before the scale and rotation are reset below, or they would go on
  // writing over them and run alongside the new ones.
  if (tweens) tweens->KillByTarget(this, true);
  for (size_t i = 0; i < pets.size(); ++i) {
    if (!pets[i]) continue;
    // The figures are switched off rather than this component's own node, so LateUpdate can still
    // bring them back.
    pets[i]->SetActive(value);
    pets[i]->SetLocalScale({1, 1});
    if (!value || !tweens) continue;
    // Each pet breathes, in turn, as a sitting pet does.
    tweens->Scale(*pets[i], Vec2{1.03f, 0.97f}, 0.9f + 0.15f * static_cast<float>(i))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(0.3f * static_cast<float>(i))
        .SetTarget(this);
  }
  if (assistant) {
    assistant->SetActive(value);
    assistant->SetLocalRotation(0.0f);
    if (value && tweens) {
      // Starting at one end of the swing makes the yoyo sway evenly about upright, from -2.5 to
      // 2.5 degrees.
      assistant->SetLocalRotation(-2.5f);
      tweens->Rotate(*assistant, 2.5f, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(this);
    }
  }
}

}  // namespace pawlish
