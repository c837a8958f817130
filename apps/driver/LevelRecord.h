#pragma once
#include "engine/io/JsonRecord.h"
#include "game/core/LevelData.h"

namespace pawlish {

// A level record from a script: the authored record's fields and rules (absent fields keep their
// defaults), where enumeration fields may also be given by name ("SERVE_CLIENTS", "DOG1",
// "BATH", "FOOD", "Lizy").  Throws CommandError for a name that is not one.
LevelData ReadLevelRecord(const Json& record);

}  // namespace pawlish
