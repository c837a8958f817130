/*
 * Plays a key through the current Game, which must exist.
 */
#include "game/base/AudioService.h"

#include "game/base/Game.h"

namespace pawlish {

void PlaySound(SoundKey key) {
  if (AudioService* audio = Game::Current().Audio()) audio->PlayAudio(key);
}

}  // namespace pawlish
