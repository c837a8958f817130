#include "game/presentation/ButtonAudioTrigger.h"

#include "engine/scene/Button.h"
#include "engine/scene/Node.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

void ButtonAudioTrigger::Awake() {
  if (Button* button = GetNode().GetComponent<Button>())
    clickToken_ = button->onClick.Subscribe([] {
      PlaySound(SoundKey::ButtonClick);
    });
}

void ButtonAudioTrigger::OnDestroy() {
  if (Button* button = GetNode().GetComponent<Button>()) button->onClick.Unsubscribe(clickToken_);
}

}  // namespace pawlish
