/*
 * Shows the sound, music and full screen switches and applies changes to them, along with buttons
 * for rating and legal pages. Awake builds the widgets and subscribes the handlers, while Show
 * copies the current settings into the switches before the popup appears. The handlers do nothing
 * until the first Show has finished, so setting up the switches cannot alter a setting. Full
 * screen differs from the other two: its state is read back from Input after each change.
 */
#include "game/ui/SettingsPopup.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Button.h"
#include "engine/scene/Toggle.h"
#include "game/base/Game.h"
#include "game/base/GameVersion.h"
#include "game/progress/PlayerData.h"
#include "game/ui/PlayStoreOpener.h"
#include "game/ui/SoundSwitch.h"
#include "game/ui/URLOpener.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void SettingsPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Settings", [this] { OnCloseClick(); }, {1000, 700});
  panel = &frame;
  soundToggle = &ui::MakeSwitch(frame, "Sounds", "Sounds", "sound", {-300, 110});
  musicToggle = &ui::MakeSwitch(frame, "Music", "Music", "music", {0, 110});
  fullScreenToggle = &ui::MakeSwitch(frame, "FullScreen", "Full screen", "fullscreen", {300, 110});
  soundToggle->onValueChanged.Subscribe([this](bool off) { OnSoundsChanged(off); });
  musicToggle->onValueChanged.Subscribe([this](bool off) { OnMusicChanged(off); });
  fullScreenToggle->onValueChanged.Subscribe([this](bool on) { OnFullScreenChanged(on); });

  // Created without a handler because the opener is a component on the button's own node, which
  // exists only once the button does.
  Button& rate = ui::MakeButton(frame, "Rate", ui::UiArt("button_green"), "Rate us", {250, 104}, {-280, -110}, nullptr);
  rateOpener = &rate.GetNode().AddComponent<PlayStoreOpener>();
  rate.onClick.Subscribe([this] {
    if (rateOpener) rateOpener->OpenPlayStore();
  });
  MakeLinkButton(frame, "Terms", "Terms", TERMS_URL, {250, 104}, {0, -110});
  MakeLinkButton(frame, "Privacy", "Privacy", PRIVACY_URL, {250, 104}, {280, -110});
  ui::Label(frame, "Version", std::string("Version ") + GAME_VERSION, 34, {600, 50}, {0, -245}, ui::CENTER, ui::INK,
            false);
}

void SettingsPopup::Show() {
  PlayerData& player = PlayerData::Instance();
  ui::ShowMutedSwitch(*soundToggle, player.SoundsOff());
  ui::ShowMutedSwitch(*musicToggle, player.MusicOff());
  ShowFullScreen();
  AnimatedPopup::Show();
  // Set last, so change events raised while the switches are first filled in are ignored. It is
  // not cleared again on closing.
  isInit = true;
}

void SettingsPopup::OnSoundsChanged(bool value) {
  // The value is true when the sound is off, so it goes to SetSoundsOff and to the cross without
  // being inverted.
  if (!isInit) return;
  SetSoundsOff(value);
  ui::ShowCross(*soundToggle, value);
}

void SettingsPopup::OnMusicChanged(bool value) {
  if (!isInit) return;
  SetMusicOff(value);
  ui::ShowCross(*musicToggle, value);
}

void SettingsPopup::OnFullScreenChanged(bool value) {
  if (!isInit) return;
  Input* input = Game::Current().FindSingleton<Input>();
  // ToggleFullScreen flips the state instead of setting it, so it is called only when the two
  // differ; otherwise asking for full screen while already in it would leave it.
  if (input && input->fullScreen != value) input->ToggleFullScreen();
  // Reads the real state back, so the switch returns to its old position if the request had no
  // effect.
  ShowFullScreen();
}

void SettingsPopup::ShowFullScreen() {
  const Input* input = Game::Current().FindSingleton<Input>();
  const bool full = input && input->fullScreen;
  // Set without notifying, since a change event here would lead back into OnFullScreenChanged.
  // With no Input the switch shows windowed mode.
  fullScreenToggle->SetIsOnWithoutNotify(full);
  // Crossed while in a window, like a muted sound.
  ui::ShowCross(*fullScreenToggle, !full);
}

void SettingsPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
