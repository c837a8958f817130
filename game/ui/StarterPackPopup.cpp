#include "game/ui/StarterPackPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void StarterPackPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Starter pack", [this] { Decline(); }, {900, 640});
  ui::ComingSoon(*panel, "coins_chest");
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
