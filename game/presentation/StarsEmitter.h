#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace pawlish {

// Bursts of spinning stars flying out in every direction and fading, every 0.6 s while active.
class StarsEmitter : public Component {
 public:
  static constexpr int STARS_PER_EMISSION = 18;
  static constexpr float DELAY_BETWEEN_EMISSIONS = 0.6f;
  static constexpr float ANIMATION_TIME = 8.0f;
  static constexpr float FLIGHT_DISTANCE = 3000.0f;

  void OnEnable() override { timer = DELAY_BETWEEN_EMISSIONS; }
  void Update(float dt) override;

  // Without a template a star is the star icon.
  Template starPrefab;
  float timer = 0;
  int bursts = 0;

 private:
  void Emit();
};

}  // namespace pawlish
