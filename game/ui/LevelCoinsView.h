#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"

namespace pawlish {

class LevelManager;

// The coins earned so far in the level, on a chip under the visitors counter; it pops when they
// grow.  Hidden when the level's main goal already counts coins.
class LevelCoinsView : public Component {
 public:
  static LevelCoinsView& Build(Node& canvas);

  void LateUpdate(float dt) override;
  void OnDestroy() override;
  int Shown() const { return shown_; }

  Ref<Text> amount;

 private:
  int shown_ = -1;
};

}  // namespace pawlish
