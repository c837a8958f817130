#include "game/ui/SettingsPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void SettingsPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Settings", [this] { OnCloseClick(); });
  ui::Label(*panel, "Soon", "Coming soon", 48, {800, 120}, {0, 0}, ui::CENTER, ui::INK, false);
}

void SettingsPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
