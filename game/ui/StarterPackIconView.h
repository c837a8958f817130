#pragma once
// The main screen's starter-offer icon: the time the offer has left under it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Text;

class StarterPackIconView : public Component {
 public:
  void Update(float dt) override;
  Ref<Text> timerText;
};

}  // namespace pawlish
