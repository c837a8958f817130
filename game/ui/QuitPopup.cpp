/*
 * Asks the player to confirm leaving a level and passes the answer on through onConfirm or
 * onCancel. One class serves both wordings: infiniteLives selects the message each time Show runs,
 * so it has to be set before that. Both answers close the popup first and then raise their
 * callback.
 */
#include "game/ui/QuitPopup.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Text.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void QuitPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Quit level?", [this] { Cancel(); }, {900, 600});
  panel = &frame;
  ui::Label(frame, "Message", "", 44, {760, 160}, {0, 60}, ui::CENTER, ui::INK, false);
  ui::MakeButton(frame, "Confirm", ui::UiArt("button_red"), "Quit", {300, 110}, {-180, -170}, [this] { Confirm(); });
  ui::MakeButton(frame, "Cancel", ui::UiArt("button_green"), "Stay", {300, 110}, {180, -170}, [this] { Cancel(); });
}

void QuitPopup::Show() {
  // The path has to match the names of the nodes built in Awake; if the frame or label is renamed,
  // the message silently stays empty.
  if (Node* message = GetNode().Find("Panel/Message"))
    message->GetComponent<Text>()->text =
        infiniteLives ? "Leave the level?<br>Your lives are infinite." : "You will lose a life<br>if you leave now.";
  AnimatedPopup::Show();
  // Shown at once, without the appear animation.
  if (animator) animator->Play("Idle");
}

void QuitPopup::Confirm() {
  // Closing comes before the callback, so a popup opened by the subscriber is not the one this
  // call closes.
  UIManager::Instance().ClosePopUp();
  onConfirm();
}

void QuitPopup::Cancel() {
  UIManager::Instance().ClosePopUp();
  onCancel();
}

}  // namespace pawlish
