#pragma once

namespace pawlish {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack, InBack, OutElastic, OutBounce };

// Eased progress for t in [0, 1]; every curve maps 0 to 0 and 1 to 1 (Back and Elastic overshoot
// in between).
float EaseValue(Ease ease, float t);

}  // namespace pawlish
