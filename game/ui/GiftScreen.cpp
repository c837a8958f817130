#include "game/ui/GiftScreen.h"

#include "game/ui/ProgressRules.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void GiftScreen::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "A gift!", nullptr);
  ui::Picture(*panel, "Gift", ui::Icon("gift"), {300, 300}, {0, 40});
  ui::MakeButton(*panel, "Open", ui::UiArt("button_green"), "Open", {300, 110}, {0, -230}, [this] { Collect(); });
}

void GiftScreen::Collect() {
  ProgressRules::AcceptGift(currentGift);
  UIManager::Instance().ClosePopUp();
}

void GiftScreen::Close() {
  customOnCloseAction = [] { UIManager::Instance().ToMainScreen(); };
  AnimatedPopup::Close();
}

}  // namespace pawlish
