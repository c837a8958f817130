#include "game/ui/ShopPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void ShopPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Shop", [this] { OnCloseClick(); });
  ui::Label(*panel, "Soon", "Coming soon", 48, {800, 120}, {0, 0}, ui::CENTER, ui::INK, false);
}

void ShopPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
