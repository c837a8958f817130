#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "game/level/VisitorFigure.h"
#include "game/presentation/AnimatedAppearanceView.h"
#include "game/presentation/AppearanceData.h"
#include "game/presentation/EmotionChain.h"

namespace pawlish {

// A visitor's figure, driven by the visitor: idles, walks (with its pet once it has it) and
// one-shot emotions with a follow-up.
class VisitorAppearanceView : public AnimatedAppearanceView, public VisitorFigure {
 public:
  void Setup(const VisitorAppearanceData& appearanceData);
  // The game's record of that visitor.
  void Setup(VisitorType visitorType) override;

  void TurnInDirection(Vec2 direction) override;
  void Idle(bool forceUpdate) override;
  void Walk() override;
  void WalkWithPet();
  void TakeAnimal() { hasPet = true; }
  void SetHasPet(bool value) override { hasPet = value; }
  int SortingOrder() const override { return AnimatedAppearanceView::SortingOrder(); }
  void SetSortingOrder(int sortingOrder) override { AnimatedAppearanceView::SetSortingOrder(sortingOrder); }
  void Happy(std::function<void()> actionAfter) override;
  void PissOff(std::function<void()> actionAfter) override;
  void PartOfOrderReceived() override;
  bool InEmotion() const { return emotion_.Running(); }

  const VisitorAppearanceData* appearance = nullptr;
  bool hasPet = false;

 private:
  void Emotion(const std::vector<std::string>& emotionAnimations, std::function<void()> actionAfter);

  EmotionChain emotion_;
};

}  // namespace pawlish
