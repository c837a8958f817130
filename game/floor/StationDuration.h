#pragma once

namespace pawlish {

// A configured process duration, shortened by the speed-up booster: times the configuration's
// speedUpCoefficient, but never below its minimalServiceDuration.
float BoostedDuration(float duration, bool boostedTime);

}  // namespace pawlish
