#pragma once
// The sandbox advert on screen: a full-screen card for the game itself with a countdown to the
// reward and a close button, drawn over everything as the advert network's own player.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Node;
class SandboxAdverts;
class Text;

class AdvertView : public Component {
 public:
  static AdvertView& Build(Node& parent);
  static AdvertView* Find();

  void Update(float dt) override;
  bool Showing() const;
  // The viewer sits through the rest of it.
  void WatchToEnd();
  void Close();

  Ref<Node> screen;
  Ref<Node> pets;
  Ref<Text> countdownText;

 private:
  static SandboxAdverts* Adverts();
  float time_ = 0;
};

}  // namespace pawlish
