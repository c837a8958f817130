#include "game/ui/UpgradesPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void UpgradesPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Upgrades", [this] { OnCloseClick(); });
  ui::Label(*panel, "Soon", "Coming soon", 48, {800, 120}, {0, 0}, ui::CENTER, ui::INK, false);
}

void UpgradesPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
