#pragma once
#include <string>

#include "engine/io/JsonRecord.h"

namespace pawlish {

class PlayerData;

// Sets one save-record field by its stored name through the record's own setter, so every side
// effect of a real change happens (the save, the notifications).  Times are ISO texts.  Throws
// CommandError for an unknown field or a value of the wrong kind.
void SetPlayerField(PlayerData& player, const std::string& field, const Json& value);

// The fields of the player part of the state snapshot.
Json PlayerSummary(PlayerData& player);

}  // namespace pawlish
