#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class LevelManager;

// The salon between levels (behind the main screen and its popups): a pet on each empty
// cushion, the assistant waiting by the bath, each gently alive.  All of it goes the
// moment a level plays, and comes back when it ends.
class SalonIdleLife : public Component {
 public:
  // Under `salon`, beside the level's stations.
  static SalonIdleLife& Build(Node& salon, LevelManager& level);

  void LateUpdate(float dt) override;
  void OnDestroy() override;
  bool Shown() const { return shown_; }

  Ref<LevelManager> level;
  std::vector<Ref<Node>> pets;
  Ref<Node> assistant;

 private:
  void Show(bool value);
  bool shown_ = false;
};

}  // namespace pawlish
