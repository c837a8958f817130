/*
 * Gives a UI button its click sound by subscribing once, on waking; on a node without a Button it
 * does nothing.
 */
#include "game/presentation/ButtonAudioTrigger.h"

#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

void ButtonAudioTrigger::Awake() {
  if (Button* button = GetNode().GetComponent<Button>())
    click_ = button->onClick.Subscribe([] {
      PlaySound(SoundKey::ButtonClick);
    });
}

}  // namespace pawlish
