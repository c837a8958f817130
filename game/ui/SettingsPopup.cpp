#include "game/ui/SettingsPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void SettingsPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Settings", [this] { OnCloseClick(); }, {900, 640});
  ui::ComingSoon(*panel, "settings");
}

void SettingsPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
