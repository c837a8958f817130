#include "game/ui/UpgradesPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void UpgradesPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Upgrades", [this] { OnCloseClick(); }, {900, 640});
  ui::ComingSoon(*panel, "upgrade_bath");
}

void UpgradesPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
