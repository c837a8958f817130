#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Image;
class Node;
class Text;

// One thing that came out of a gift: its picture and amount over turning rays and a pulsing glow.
class GiftView : public Component {
 public:
  static constexpr float RAYS_TURN_SECONDS = 4.f;
  static constexpr float GLOW_PULSE_SECONDS = 0.8f;
  static constexpr float GLOW_SCALE = 1.25f;

  static GiftView& Make(Node& parent, const std::string& name);

  void Setup(const std::string& picture, int count);
  void OnEnable() override;
  void OnDisable() override;

  Ref<Image> icon;
  Ref<Text> countText;
  Ref<Node> rays;
  Ref<Node> glow;

 private:
  void StartLoops();
};

}  // namespace pawlish
