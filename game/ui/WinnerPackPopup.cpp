#include "game/ui/WinnerPackPopup.h"

#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void WinnerPackPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Winner pack", [this] { Decline(); });
  ui::Picture(*panel, "Chest", ui::Icon("gems_chest"), {260, 260}, {0, 40});
}

void WinnerPackPopup::Show() {
  // Remembered so the offer waits for its next turn instead of coming back on every arrival.
  PlayerData& player = PlayerData::Instance();
  player.SetWinnerPackLastShown(player.CurrentLevelIndex());
  AnimatedPopup::Show();
}

void WinnerPackPopup::Decline() {
  UIManager::Instance().ClosePopUp();
  onDecline();
}

}  // namespace pawlish
