#include "game/ui/StarterPackPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void StarterPackPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Starter pack", [this] { Decline(); });
  ui::Picture(*panel, "Chest", ui::Icon("coins_chest"), {260, 260}, {0, 40});
}

void StarterPackPopup::Show() {
  shownAtThisSession = true;
  AnimatedPopup::Show();
}

void StarterPackPopup::Decline() {
  UIManager::Instance().ClosePopUp();
  onDecline();
}

}  // namespace pawlish
