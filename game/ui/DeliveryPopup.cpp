#include "game/ui/DeliveryPopup.h"

#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void DeliveryPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Delivery", nullptr);
  ui::Picture(*panel, "Box", ui::Icon("gift"), {260, 260}, {0, 40});
  ui::MakeButton(*panel, "Ok", ui::UiArt("button_green"), "OK", {300, 110}, {0, -230}, [this] { Ok(); });
}

void DeliveryPopup::Ok() {
  PlayerData& player = PlayerData::Instance();
  // Completed here, or the popup would come back at the end of every other popup's closing.
  for (UpgradeData& upgrade : player.Upgrades()) {
    if (upgrade.Ready()) upgrade.Complete();
  }
  onReceived();
  onOk();
  UIManager& ui = UIManager::Instance();
  if (!UIManager::TutorialStepActive()) return ui.ClosePopUp();
  // During a lesson OK closes everything and leaves nothing queued behind it.
  ui.ClearStack();
  customOnCloseAction = [&ui] { ui.CloseAllPopups(); };
  Close();
}

}  // namespace pawlish
