#pragma once
#include <string>
#include <vector>

#include "game/core/VisitorEntity.h"

namespace pawlish {

class Carriable;

// Coins earned by one delivery at patience level `timerLevel`: the pet's revenue plus each
// ordered service at the level's coefficient (each term cut to an integer on its own), plus the
// items' prices; then the level's reward multiplier, cut again.  Logs "<name> Payment: …".
int PaymentValue(const std::vector<Carriable*>& carriables, int timerLevel, const VisitorEntity& order,
                 float rewardMultiplier, const std::string& visitorName);

}  // namespace pawlish
