#pragma once
// Small builders for the screens' nodes, so every popup is made of the same pieces: pictures
// from content/art, Quicksand labels with an outline, and buttons that punch when pressed.
#include <functional>
#include <string>

#include "engine/scene/Geometry.h"

namespace pawlish {

class Button;
class Image;
class Node;
class Text;

namespace ui {

inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color INK{0.36f, 0.22f, 0.16f, 1};      // warm brown body text
inline constexpr Color DIM{0.12f, 0.08f, 0.14f, 0.62f};  // backdrop behind popups

inline constexpr Vec2 CENTER{0.5f, 0.5f};
inline constexpr Vec2 TOP{0.5f, 1.f};
inline constexpr Vec2 BOTTOM{0.5f, 0.f};
inline constexpr Vec2 TOP_LEFT{0.f, 1.f};
inline constexpr Vec2 TOP_RIGHT{1.f, 1.f};
inline constexpr Vec2 BOTTOM_LEFT{0.f, 0.f};
inline constexpr Vec2 BOTTOM_RIGHT{1.f, 0.f};

// "art/ui/<name>.svg" and "art/icons/<name>.svg".
std::string UiArt(const std::string& name);
std::string Icon(const std::string& name);

// A node with a rect at `position` from `anchor` of its parent's rect.
Node& Rect(Node& parent, const std::string& name, Vec2 size, Vec2 position = {}, Vec2 anchor = CENTER);
Image& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 size,
               Vec2 position = {}, Vec2 anchor = CENTER);
// Full-canvas tint that also keeps taps off whatever lies behind.
Image& Backdrop(Node& parent);
Text& Label(Node& parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
            Vec2 position = {}, Vec2 anchor = CENTER, Color color = WHITE, bool outlined = true);
// A caption and the number after it read as one title ("Level 6"): the caption ends and the
// number starts a word space either side of a point a digit right of `position`, so the
// pair stays centred on `position` whatever the number's width.  Returns the number.
Text& NumberedTitle(Node& parent, const std::string& caption, const std::string& numberName, float captionSize,
                    float numberSize, Vec2 position, Vec2 anchor = CENTER);
// A picture button with an optional label; it shrinks and springs back on every press.
Button& MakeButton(Node& parent, const std::string& name, const std::string& picture, const std::string& label,
                   Vec2 size, Vec2 position, std::function<void()> onClick, Vec2 anchor = CENTER);
// The press reaction: a quick shrink and spring back.
void Punch(Node& target);
// The press reaction on every click, for buttons made elsewhere.
void AddPressPunch(Button& button);
// Where a popup frame `height` tall sits: at `preferred`, or lower when its banner would run
// into the counters across the top of the screen.
float PopupFrameY(float height, float preferred = 0);
// The standard popup body: backdrop, a framed panel with a banner title and a round close
// button (when `onClose` is set).  Returns the panel, which is what pops in and out.
Node& PopupFrame(Node& popup, const std::string& title, std::function<void()> onClose, Vec2 size = {1100, 760});


}  // namespace ui
}  // namespace pawlish
