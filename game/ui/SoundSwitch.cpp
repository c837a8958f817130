/*
 * Builds the round switches, keeps their cross in step with their state, and passes the sound
 * choices on to the player's record. ShowCross finds the cross by the child name "Off" that
 * MakeSwitch gives it, so the two names must match.
 */
#include "game/ui/SoundSwitch.h"

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Toggle.h"
#include "game/presentation/AudioManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace ui {

Toggle& MakeSwitch(Node& parent, const char* name, const char* label, const char* icon, Vec2 position) {
  Image& image = Picture(parent, name, UiArt("button_round"), {130, 130}, position);
  Toggle& toggle = image.GetNode().AddComponent<Toggle>();
  Label(image.GetNode(), "Label", label, 30, {220, 50}, {0, -100}, CENTER, INK, false);
  Picture(image.GetNode(), "Icon", Icon(icon), {80, 80}, {0, 6});
  // The cross sits on the icon's corner, so a switched-off switch still says what it is.
  Picture(image.GetNode(), "Off", Icon("cross"), {56, 56}, {32, -30});
  // The handler holds a Ref and checks it, so a change raised after the node is gone does nothing.
  Ref<Node> node(&image.GetNode());
  toggle.onValueChanged.Subscribe([node](bool) {
    if (node) Punch(*node);
  });
  return toggle;
}

void ShowCross(Toggle& toggle, bool crossed) {
  if (Node* off = toggle.GetNode().Find("Off")) off->SetActive(crossed);
}

void ShowMutedSwitch(Toggle& toggle, bool on) {
  // Set without notifying, so showing a saved state neither punches the switch nor runs its
  // handlers.
  toggle.SetIsOnWithoutNotify(on);
  ShowCross(toggle, on);
}

}  // namespace ui

void SetSoundsOff(bool value) { PlayerData::Instance().SetSoundsOff(value); }

void SetMusicOff(bool value) {
  PlayerData::Instance().SetMusicOff(value);
  if (AudioManager* audio = UIManager::Instance().audioManager.Get()) audio->MuteMusic(value);
}

}  // namespace pawlish
