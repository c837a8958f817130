/*
 * Shows one reward as a picture and an amount over two endless tweens. Make builds the nodes from
 * back to front, Setup fills in the content, and enabling or disabling the component starts or
 * stops the loops.
 */
#include "game/ui/GiftView.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/base/Game.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

GiftView& GiftView::Make(Node& parent, const std::string& name) {
  Node& node = ui::Rect(parent, name, {200, 200});
  GiftView& view = node.AddComponent<GiftView>();
  view.rays = &ui::Picture(node, "Rays", ui::UiArt("rays"), {300, 300}).GetNode();
  view.glow = &ui::Picture(node, "Glow", ui::UiArt("gift_glow"), {220, 220}).GetNode();
  // The coin is only a first picture; Setup replaces it.
  view.icon = &ui::Picture(node, "Icon", ui::Icon("coin"), {130, 130}, {0, 10});
  view.icon->preserveAspect = true;
  view.countText = &ui::Label(node, "Count", "", 48, {220, 60}, {0, -80});
  return view;
}

void GiftView::Setup(const std::string& picture, int count) {
  if (icon) icon->picture = picture;
  if (countText) countText->text = std::to_string(count);
}

void GiftView::OnEnable() { StartLoops(); }

void GiftView::StartLoops() {
  // Components can be switched on or off when no game is current, and then there are no tweens to
  // reach.
  if (!Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  if (rays) {
    // Killing and resetting first keeps a repeated enable from stacking loops or starting from a
    // half-turned pose.
    tweens.KillByTarget(rays.Get());
    rays->SetLocalRotation(0);
    tweens.Rotate(*rays, -360.f, RAYS_TURN_SECONDS).SetEase(Ease::Linear).SetLoops(-1).SetTarget(rays.Get());
  }
  if (glow) {
    tweens.KillByTarget(glow.Get());
    glow->SetLocalScale({1, 1});
    tweens.Scale(*glow, GLOW_SCALE, GLOW_PULSE_SECONDS).SetLoops(-1, LoopType::Yoyo).SetTarget(glow.Get());
  }
}

// The loops have no end of their own, so they must be killed here.
void GiftView::OnDisable() {
  if (!Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  if (rays) tweens.KillByTarget(rays.Get());
  if (glow) tweens.KillByTarget(glow.Get());
}

}  // namespace pawlish
