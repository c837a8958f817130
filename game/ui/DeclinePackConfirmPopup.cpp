/*
 * Asks for confirmation before an offer is skipped. Both buttons close this popup first; Yes then
 * goes to the main screen, while No leaves the next step to onNo.
 */
#include "game/ui/DeclinePackConfirmPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void DeclinePackConfirmPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Are you sure?", nullptr, {900, 600});
  ui::Label(*panel, "Message", "This offer will not<br>come back soon.", 44, {760, 160}, {0, 50}, ui::CENTER, ui::INK, false);
  ui::MakeButton(*panel, "Yes", ui::UiArt("button_red"), "Skip", {300, 110}, {-180, -170}, [this] { Yes(); });
  ui::MakeButton(*panel, "No", ui::UiArt("button_green"), "Back", {300, 110}, {180, -170}, [this] { No(); });
}

void DeclinePackConfirmPopup::Yes() {
  UIManager& manager = UIManager::Instance();
  manager.ClosePopUp();
  manager.ToMainScreenNoChecks();
}

// Closes before calling onNo, so a popup opened by the handler is not the one this call closes.
void DeclinePackConfirmPopup::No() {
  UIManager::Instance().ClosePopUp();
  onNo();
}

}  // namespace pawlish
