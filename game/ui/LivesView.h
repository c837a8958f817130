#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Image;
class Node;
class Text;

// The heart with the lives count, "Full" or the time to the next life, and infinity while
// infinite lives last.  The plus button only shows at 0 lives.
class LivesView : public Component {
 public:
  static constexpr const char* normalHeart = "art/icons/life.svg";
  static constexpr const char* infinityHeart = "art/icons/infinite_lives.svg";

  void Update(float dt) override;
  void Refresh();

  Ref<Text> heartsText;
  Ref<Text> timerText;
  Ref<Node> infinitySymbol;
  Ref<Image> heartIconView;
  Ref<Node> plusButton;
};

}  // namespace pawlish
