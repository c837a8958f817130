/*
 * Builds a simple title scene from two parts. The backdrop is a world-space sprite that a small
 * component refits to the camera in LateUpdate, so it follows window resizes. The title and the
 * line under it are outlined labels on a UI-layer canvas, and endless tweens pulse the lower one.
 */
#include "game/app/BootScene.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/app/Game.h"

namespace pawlish {

namespace {

// The backdrop is authored at 1960 × 1100 pixels, 100 to the world unit.
constexpr Vec2 BACKDROP_SIZE{19.6f, 11.f};
const Color TITLE_BROWN{0.45f, 0.27f, 0.16f, 1};

// Scales the sprite so it covers the camera's view whatever the window's proportions.
class CoverCameraView : public Component {
 public:
  explicit CoverCameraView(const Camera& camera) : camera_(camera) {}
  void LateUpdate(float) override {
    const Vec2 view = camera_.ViewSize();
    // The larger ratio wins so no edge shows: a 24.5 × 11 view gives max(1.25, 1) = 1.25 and a
    // 24.5 × 13.75 sprite, which overflows only in height.
    const float scale = std::max(view.x / BACKDROP_SIZE.x, view.y / BACKDROP_SIZE.y);
    GetNode().GetComponent<Sprite>()->size = BACKDROP_SIZE * scale;
    GetNode().SetPosition(camera_.Center());
  }

 private:
  const Camera& camera_;
};

Text& Label(Node& canvas, const char* name, const char* text, float fontSize, Vec2 anchor, Vec2 position) {
  Node& node = canvas.AddChild(name);
  auto& rect = node.AddComponent<UIRect>();
  rect.size = {1600, fontSize * 1.4f};
  rect.anchor = anchor;
  node.SetLocalPosition(position);
  auto& label = node.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  auto& style = node.AddComponent<TextStyle>();
  style.bold = true;
  style.outlineColor = TITLE_BROWN;
  style.shadowOffset = {0, -fontSize * 0.06f};
  return label;
}

}  // namespace

void BuildBootScene(Game& game) {
  Camera& camera = game.Singleton<Camera>();
  Node& root = game.GetScene().Root();

  Node& backdrop = root.AddChild("SalonBackground");
  backdrop.AddComponent<Sprite>().picture = "art/salon/background.svg";
  // The sprite must already be on the node, as LateUpdate uses it unchecked. This first call by
  // hand sizes the backdrop before any frame has run.
  backdrop.AddComponent<CoverCameraView>(camera).LateUpdate(0);

  Node& canvas = root.AddChild("BootCanvas");
  canvas.SetLayer(UI_LAYER);
  Text& title = Label(canvas, "Title", "Pawlish", 200, {0.5f, 0.62f}, {0, 0});
  title.GetNode().GetComponent<TextStyle>()->outlineWidth = 12;
  Text& soon = Label(canvas, "ComingSoon", "Coming soon", 72, {0.5f, 0.62f}, {0, -190});
  soon.GetNode().GetComponent<TextStyle>()->outlineWidth = 6;
  // Both tweens share one duration, loop type and ease, so the fade and the swelling stay in step.
  game.Tweens().Fade(soon, 0.5f, 0.9f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  game.Tweens().Scale(soon.GetNode(), 1.06f, 0.9f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

}  // namespace pawlish
