#pragma once
#include "engine/io/JsonRecord.h"

namespace pawlish {

class MainScene;

// Everything a script may want to check about the level in play: the clocks, goals and level
// statistics, the reception counters, the hands, the stations, the assistant and the player.
// Enumerations by name; seconds rounded to the millisecond.
Json StateSnapshot(MainScene& scene);

}  // namespace pawlish
