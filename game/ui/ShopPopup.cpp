#include "game/ui/ShopPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void ShopPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Shop", [this] { OnCloseClick(); }, {900, 640});
  ui::ComingSoon(*panel, "gems_chest");
}

void ShopPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
