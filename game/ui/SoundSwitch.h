#pragma once
// The round switches of the pause and settings popups and what the sound ones change.  A sound
// switch that is on means muted; its cross says so.
#include "engine/scene/Geometry.h"

namespace pawlish {

class Node;
class Toggle;

namespace ui {

// A round switch: its picture, a label under it, and a cross on the icon's corner that
// ShowCross sets.  It punches when pressed.
Toggle& MakeSwitch(Node& parent, const char* name, const char* label, const char* icon, Vec2 position);
void ShowCross(Toggle& toggle, bool crossed);
// Puts the switch at `on` without raising its change, cross included.
void ShowMutedSwitch(Toggle& toggle, bool on);

}  // namespace ui

// The save record's choice, then the sound system follows: sound effects through the record's
// change event, the music at once.
void SetSoundsOff(bool value);
void SetMusicOff(bool value);

}  // namespace pawlish
