#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Node;
class Text;

// The tutorial's speech bubble: its text, a tap-to-continue mark for skippable steps, and a
// mirrored variant whose text is mirrored back so it stays readable.
class DialogBubble : public Component {
 public:
  void SetupText(const std::string& text, bool stepIsSkipable, bool inversed);
  // A small pop: 0.9 × its scale at once, up to 1.1 × over 0.2 s, back over 0.1 s.
  void Animate();

  Ref<Text> narratorText;
  Ref<Node> tapToContinueTransform;
};

}  // namespace pawlish
