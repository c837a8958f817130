#pragma once
#include <memory>

namespace pawlish {

class Animator;
class Node;
struct AnimatorController;

// "Idle" and a looping "Active" pulse for the main screen's map and upgrades buttons; the
// pulse itself is applied to the button's scale.
class ButtonGlow {
 public:
  static std::shared_ptr<const AnimatorController> Controller();
  static Animator& Attach(Node& button);
  // Scale of the button for the animator's current moment.
  static void Apply(Animator& animator);
};

}  // namespace pawlish
