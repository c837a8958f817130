#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class SkeletonAnimation;
struct SkeletonData;

// What every skeletal character view shares: the figure it drives, freezing while the game is
// paused, playing an animation by name on track 0 and picking one at random from a list.
class AnimatedAppearanceView : public Component {
 public:
  int SortingOrder() const;
  virtual void SetSortingOrder(int order);
  virtual void OnGamePauseChange(bool value);

  // Only with skeleton data and a non-empty name.
  void PlayAnimation(const std::string& animationName, bool loop);
  // A uniformly random entry; none for an empty list.
  static std::optional<std::string> PickAnimation(const std::vector<std::string>& animationNames);

  Ref<SkeletonAnimation> skeleton;
  float cachedTimescale = 1.0f;
  bool pauseInitialized = false;

 protected:
  // The common part of every Setup: registers for the game's pause the first time, and gives the
  // figure `data` when it shows something else.
  void SetupFigure(const std::shared_ptr<const SkeletonData>& data);
  bool Paused() const { return paused_; }

 private:
  Subscription pauseSub_;
  bool paused_ = false;
};

}  // namespace pawlish
