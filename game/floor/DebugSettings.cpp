/*
 * Hands out the switches kept as a singleton of the current game.
 */
#include "game/floor/DebugSettings.h"

#include "game/base/Game.h"

namespace pawlish {

DebugSettings& DebugSettings::Instance() { return Game::Current().Singleton<DebugSettings>(); }

}  // namespace pawlish
