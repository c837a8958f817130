/*
 * Builds the pause window and links its switches to the sound and music settings. A switch value
 * of true means off. Show copies the saved settings into the switches, and isInit keeps the change
 * handlers idle until the first Show has done so.
 */
#include "game/ui/PausePopup.h"

#include "engine/scene/Button.h"
#include "engine/scene/Toggle.h"
#include "game/progress/PlayerData.h"
#include "game/ui/SoundSwitch.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void PausePopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Paused", nullptr, {900, 640});
  panel = &frame;
  ui::MakeButton(frame, "Resume", ui::UiArt("button_green"), "Resume", {340, 120}, {0, 20}, [this] { Resume(); });
  ui::MakeButton(frame, "Quit", ui::UiArt("button_red"), "Quit", {340, 120}, {0, -130}, [this] { Quit(); });
  soundToggle = &ui::MakeSwitch(frame, "Sounds", "Sounds", "sound", {-300, 60});
  musicToggle = &ui::MakeSwitch(frame, "Music", "Music", "music", {300, 60});
  soundToggle->onValueChanged.Subscribe([this](bool off) { OnSoundsChanged(off); });
  musicToggle->onValueChanged.Subscribe([this](bool off) { OnMusicChanged(off); });
}

void PausePopup::Show() {
  PlayerData& player = PlayerData::Instance();
  ui::ShowMutedSwitch(*soundToggle, player.SoundsOff());
  ui::ShowMutedSwitch(*musicToggle, player.MusicOff());
  AnimatedPopup::Show();
  // Set last, so that a change raised while the switches get their first values writes no setting.
  isInit = true;
}

void PausePopup::Resume() {
  // Listeners hear of the resume before the popup closes; Quit works the other way round, closing
  // first.
  onResume();
  UIManager::Instance().ClosePopUp();
}

void PausePopup::Quit() {
  UIManager::Instance().ClosePopUp();
  onQuit();
}

void PausePopup::OnSoundsChanged(bool value) {
  if (!isInit) return;
  SetSoundsOff(value);
  ui::ShowCross(*soundToggle, value);
}

void PausePopup::OnMusicChanged(bool value) {
  if (!isInit) return;
  SetMusicOff(value);
  ui::ShowCross(*musicToggle, value);
}

}  // namespace pawlish
