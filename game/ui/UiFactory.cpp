/*
 * Builds the node trees the screens are made of, from a bare rect up to a whole popup body. Rect
 * adds the child node and places it; Picture and Label put their component on top of that, and
 * MakeButton and PopupFrame combine those in turn. Nothing is kept here between calls: the new
 * parts belong to the node tree, and callers get references to adjust. Press feedback runs through
 * the current game's tweens, tied to the node that was pressed.
 */
#include "game/ui/UiFactory.h"

#include <algorithm>

#include "engine/anim/Easing.h"
#include "engine/anim/TweenManager.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"
#include "game/presentation/ButtonAudioTrigger.h"

namespace pawlish::ui {

std::string UiArt(const std::string& name) { return "art/ui/" + name + ".svg"; }
std::string Icon(const std::string& name) { return "art/icons/" + name + ".svg"; }

Node& Rect(Node& parent, const std::string& name, Vec2 size, Vec2 position, Vec2 anchor) {
  Node& node = parent.AddChild(name);
  UIRect& rect = node.AddComponent<UIRect>();
  rect.size = size;
  rect.anchor = anchor;
  node.SetLocalPosition(position);
  return node;
}

Image& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size, Vec2 position,
               Vec2 anchor) {
  Image& image = Rect(parent, name, size, position, anchor).AddComponent<Image>();
  image.picture = picture;
  // Pictures keep their proportions by default; callers that want the art stretched to `size`
  // switch this off afterwards, as MakeButton and PopupFrame do.
  image.preserveAspect = true;
  return image;
}

Image& Backdrop(Node& parent) {
  // Twice the reference size around the parent's centre reaches half a reference screen past each
  // edge, so a canvas of other proportions is still covered.
  Image& image = Rect(parent, "Backdrop", {REFERENCE_WIDTH * 2, REFERENCE_HEIGHT * 2}).AddComponent<Image>();
  image.color = DIM;
  return image;
}

Text& Label(Node& parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
            Vec2 position, Vec2 anchor, Color color, bool outlined) {
  Node& node = Rect(parent, name, size, position, anchor);
  Text& label = node.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  TextStyle& style = node.AddComponent<TextStyle>();
  style.bold = true;
  if (outlined) {
    // The outline grows with the text: a size of 60 gives 4.2.
    style.outlineWidth = fontSize * 0.07f;
    style.outlineColor = {0.33f, 0.2f, 0.15f, 1};
  }
  style.sprites = {Icon("gem"), Icon("coin"), Icon("life"), Icon("star"), Icon("like"), Icon("smile")};
  return label;
}

Text& NumberedTitle(Node& parent, const std::string& caption, const std::string& numberName, float captionSize,
                    float numberSize, Vec2 position, Vec2 anchor) {
  constexpr float GAP = 24.f;  // a word space at these sizes
  constexpr float CAPTION_WIDTH = 220.f, NUMBER_WIDTH = 160.f;
  // With `position.x` 0 and `numberSize` 100 the gap's middle is at 80: the caption's box ends at
  // 68 and the number's box starts at 92. The alignments below push both texts against the gap, so
  // a longer number grows to the right only.
  const float gapX = position.x + numberSize * 0.8f;
  Text& words = Label(parent, "Caption", caption, captionSize, {CAPTION_WIDTH, captionSize * 1.6f},
                      {gapX - GAP / 2 - CAPTION_WIDTH / 2, position.y}, anchor);
  words.alignment = TextAlignment::Right;
  // The "1" is a placeholder; the caller writes the real number through the returned Text.
  Text& number = Label(parent, numberName, "1", numberSize, {NUMBER_WIDTH, numberSize * 1.5f},
                       {gapX + GAP / 2 + NUMBER_WIDTH / 2, position.y}, anchor);
  number.alignment = TextAlignment::Left;
  return number;
}

void Punch(Node& target) {
  if (!Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  // A second press can come while the first punch still runs. Its tweens are killed and the scale
  // put back to 1, or the node would start from a half-shrunk size. This also ends other tweens
  // that have this node as their target.
  tweens.KillByTarget(&target);
  target.SetLocalScale({1, 1});
  Sequence punch = tweens.MakeSequence();
  // Both steps ignore the time scale, so buttons still react while the game's time is slowed or
  // stopped.
  punch.Append(tweens.Scale(target, 0.86f, 0.06f).SetEase(Ease::OutQuad).SetIgnoreTimeScale());
  punch.Append(tweens.Scale(target, 1.f, 0.16f).SetEase(Ease::OutBack).SetIgnoreTimeScale());
  // The whole sequence gets the node as its target so that the next KillByTarget finds it.
  punch.SetTarget(&target);
}

void AddPressPunch(Button& button) {
  // The handler keeps a Ref and tests it on each click, rather than relying on the node still
  // being there.
  Ref<Node> node(&button.GetNode());
  button.onClick.Subscribe([node] {
    if (node) Punch(*node);
  });
}

Button& MakeButton(Node& parent, const std::string& name, const std::string& picture, const std::string& label,
                   Vec2 size, Vec2 position, std::function<void()> onClick, Vec2 anchor) {
  Image& image = Picture(parent, name, picture, size, position, anchor);
  image.preserveAspect = false;
  Node& node = image.GetNode();
  Button& button = node.AddComponent<Button>();
  node.AddComponent<ButtonAudioTrigger>();
  AddPressPunch(button);
  // `onClick` may be empty: MakeLinkButton passes nullptr and subscribes its own handler later.
  if (onClick) button.onClick.Subscribe(std::move(onClick));
  // Text size follows the button's height, 105 giving about 44. An empty label adds no node, which
  // leaves room for callers that place their own picture or price on the button.
  if (!label.empty()) Label(node, "Label", label, size.y * 0.42f, {size.x - 30, size.y - 20}, {0, 6});
  return button;
}

float PopupFrameY(float height, float preferred) {
  // The banner stands about 85 above the frame; the currency counters reach down to about 415.
  constexpr float BANNER_RISE = 85.f;
  constexpr float COUNTERS_BOTTOM = 415.f;
  // Half the height above the centre, plus the banner, must stay under the counters. A frame 780
  // tall gives 415 - 85 - 390 = -60 and is moved down; one 500 tall gives 80, so the preferred 0
  // stands.
  return std::min(preferred, COUNTERS_BOTTOM - BANNER_RISE - height / 2);
}

Node& PopupFrame(Node& popup, const std::string& title, std::function<void()> onClose, Vec2 size) {
  // The backdrop is a child of the popup and not of the panel, so it stays put when the returned
  // panel is animated.
  Backdrop(popup);
  Image& frame = Picture(popup, "Panel", UiArt("popup_frame"), size, {0, PopupFrameY(size.y)});
  frame.preserveAspect = false;
  Node& panel = frame.GetNode();
  if (!title.empty()) {
    Picture(panel, "Banner", UiArt("banner"), {640, 150}, {0, 10}, TOP);
    Label(panel, "Title", title, 60, {600, 90}, {0, 20}, TOP);
  }
  if (onClose) {
    // UpgradesPopup looks this node up by the name "Close", so a new name has to be changed there
    // too.
    Button& close = MakeButton(panel, "Close", UiArt("button_round"), "", {110, 110}, {-30, -40}, std::move(onClose), TOP_RIGHT);
    Picture(close.GetNode(), "Cross", Icon("cross"), {64, 64});
  }
  return panel;
}

}  // namespace pawlish::ui
