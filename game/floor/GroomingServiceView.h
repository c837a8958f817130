#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/floor/FurChunk.h"
#include "game/floor/ServiceView.h"

namespace pawlish {

// The grooming table's visual: the tool, smoke puffs played once each per service, and fur
// chunks flying off in a cycle for as long as the service lasts.
class GroomingServiceView : public ServiceView {
 public:
  void StartService(float duration) override;
  void Finish() override;
  void RestoreState() override;
  void OnPauseChange(bool value) override;

  // Marked frames of the tool's animation.
  void NextSmoke();
  void NextFurs();

  Ref<Animator> toolAnimator;
  std::vector<Ref<Animator>> mainSmokes;
  std::vector<Ref<FurChunk>> mainFurs;
  Ref<Node> clothesView;  // shown on the table when idle
  int currentSmoke = 0;
  int currentFur = 0;

 private:
  void DeactivateFurs();
};

}  // namespace pawlish
