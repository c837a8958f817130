/*
 * Keeps a HUD chip in step with the coins of the running level. Build makes the chip with its icon
 * and label; after that LateUpdate compares the level's count with the last one shown and touches
 * the text only on a change. The pop is a tween filed under this component, which lets a new pop
 * or OnDestroy kill it.
 */
#include "game/ui/LevelCoinsView.h"

#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/scene/Image.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

LevelCoinsView& LevelCoinsView::Build(Node& canvas) {
  Image& chip = ui::Picture(canvas, "LevelCoins", ui::UiArt("hud_panel"), {240, 84}, {-360, -170}, ui::TOP_RIGHT);
  chip.preserveAspect = false;
  LevelCoinsView& view = chip.GetNode().AddComponent<LevelCoinsView>();
  ui::Picture(chip.GetNode(), "Icon", ui::Icon("coin"), {60, 60}, {-84, 3});
  view.amount = &ui::Label(chip.GetNode(), "Amount", "0", 38, {150, 52}, {26, 4});
  return view;
}

void LevelCoinsView::LateUpdate(float /*dt*/) {
  LevelManager* level = GameManager::Instance().GetLevelManager();
  const int coins = level ? level->levelStats.Coins.Value() : 0;
  if (coins == shown_) return;
  // shown_ starts at -1, so the first write does not pop. After that 5 to 8 pops, while 8 to 0
  // only rewrites the text.
  const bool grew = shown_ >= 0 && coins > shown_;
  shown_ = coins;
  if (amount) amount->text = std::to_string(coins);
  if (!grew || !Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  tweens.KillByTarget(this, true);
  GetNode().SetLocalScale({1.18f, 1.18f});
  tweens.Scale(GetNode(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetTarget(this);
}

void LevelCoinsView::OnDestroy() {
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
}

}  // namespace pawlish
