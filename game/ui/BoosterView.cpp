/*
 * Each tap on an unlocked slot leads one of three ways: it takes a booster from the player's
 * stock, gives it back, or asks for more through onBoosterAdd when the stock is empty. The stock
 * lives in PlayerData, while the slot holds just its activated and locked flags, and UpdateView
 * redraws the slot from both. Activate and Deactivate change the flag and the look but not the
 * stock, so the caller has to pair them with the count change.
 */
#include "game/ui/BoosterView.h"

#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"

namespace pawlish {

int BoosterView::BoosterCount() const { return PlayerData::Instance().BoosterCount(boosterType); }

void BoosterView::UpdateView() {
  const int unlockIndex = GameDataManager::Instance().gameData.GetUnlockLevelIndexForBooster(boosterType);
  // With an unlock index of 5, level index 4 still reads as locked and 5 as open.
  locked = PlayerData::Instance().CurrentLevelIndex() < unlockIndex;
  const int count = BoosterCount();
  if (counterTextView) counterTextView->text = std::to_string(count);
  if (boosterIcon) boosterIcon->picture = locked ? lockedIcon : defaultIcon;
  if (lockImage) lockImage->SetActive(locked);
  if (locked) {
    if (plusButtonView) plusButtonView->SetActive(false);
    if (countView) countView->SetActive(false);
    if (checkView) checkView->SetActive(false);
    if (boosterBackgroundView) boosterBackgroundView->picture = inactiveBackground;
  } else if (activated) {
    if (plusButtonView) plusButtonView->SetActive(false);
    if (countView) countView->SetActive(false);
    if (checkView) checkView->SetActive(true);
    if (boosterBackgroundView) boosterBackgroundView->picture = activeBackground;
  } else {
    if (checkView) checkView->SetActive(false);
    if (boosterBackgroundView) boosterBackgroundView->picture = inactiveBackground;
    if (countView) countView->SetActive(count > 0);
    if (plusButtonView) plusButtonView->SetActive(count <= 0);
  }
  for (auto& decoration : unlockedDecorations)
    if (decoration) decoration->SetActive(!locked);
}

void BoosterView::GiveBack() {
  PlayerData& player = PlayerData::Instance();
  player.SetBoosterCount(boosterType, player.BoosterCount(boosterType) + 1);
}

void BoosterView::BoosterSwitch() {
  if (locked) return;
  PlayerData& player = PlayerData::Instance();
  if (activated) {
    // The stock goes up before the redraw: if the last booster was taken, the count is back at 1
    // and the counter shows instead of the plus button.
    GiveBack();
    Deactivate();
    return;
  }
  if (BoosterCount() <= 0) {
    AddBooster();
    return;
  }
  player.SetBoosterCount(boosterType, BoosterCount() - 1);
  Activate();
  onActivated();
}

void BoosterView::AddBooster() {
  onBoosterAdd(boosterType);
  UpdateView();
}

void BoosterView::Activate() {
  activated = true;
  UpdateView();
  UIManager::Instance().PlayAudio(activationSound);
}

void BoosterView::Deactivate() {
  activated = false;
  UpdateView();
}

void BoosterView::Clear() { Deactivate(); }

void BoosterView::CancelBoosterActivation() {
  // Without this check a second call, or one on a slot that was never switched on, would add a
  // booster nobody spent.
  if (!activated) return;
  GiveBack();
  Deactivate();
}

}  // namespace pawlish
