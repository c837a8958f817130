#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "game/presentation/AnimatedAppearanceView.h"
#include "game/presentation/AppearanceData.h"
#include "game/presentation/EmotionChain.h"

namespace pawlish {

// A visitor's figure, driven by the visitor: idles, walks (with its pet once it has it) and
// one-shot emotions with a follow-up.
class VisitorAppearanceView : public AnimatedAppearanceView {
 public:
  void Setup(const VisitorAppearanceData& appearanceData);
  // The game's record of that visitor.
  void Setup(VisitorType visitorType);

  void TurnInDirection(Vec2 direction);
  void Idle(bool forceUpdate);
  void Walk();
  void WalkWithPet();
  void TakeAnimal() { hasPet = true; }
  void Happy(std::function<void()> actionAfter);
  void PissOff(std::function<void()> actionAfter);
  void PartOfOrderReceived();
  bool InEmotion() const { return emotion_.Running(); }

  const VisitorAppearanceData* appearance = nullptr;
  bool hasPet = false;

 private:
  void Emotion(const std::vector<std::string>& emotionAnimations, std::function<void()> actionAfter);
  void OnEmotionEnd();

  std::function<void()> currentAfterEmotionAction_;
  EmotionChain emotion_;
};

}  // namespace pawlish
