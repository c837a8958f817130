#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/tutorial/TutorialData.h"

namespace pawlish {

class Camera;
class DialogBubble;
class Image;
class LevelManager;
class ReceptionController;
class UIManager;

// One spotlight: a clear rounded rectangle in the panel's dimmed screen.
class Spotlighter : public Component {
 public:
  // Size in canvas units; `position` in the panel's space (canvas units from its centre, y up).
  void Setup(Vec2 size, Vec2 position);
  Vec2 Size() const;
  // Where it stands in the panel's space, also for a spotlight placed under another.
  Vec2 PanelPosition() const;
};

// The overlay of one lesson step: the narrator's bubble, the spotlights on what to look at and
// a tapping hand on the first of them.  It never takes a touch itself.
class TutorialPanel : public Component {
 public:
  static constexpr float HAND_DOWN = 100.f;
  static constexpr float HAND_RIGHT = 45.f;
  static constexpr float CORNER_RADIUS = 28.f;
  // Where the fingertip is in the hand's picture, as fractions from its bottom-left corner.
  static constexpr Vec2 FINGERTIP{0.22f, 0.96f};

  // The whole panel, hidden, on the canvas under `parent`.
  static TutorialPanel& Build(Node& parent);

  void Start() override;
  void LateUpdate(float dt) override;

  void ShowTutorialStep(const TutorialStep& step);
  void DisablePanel();
  // The target's point on the screen in pixels (y down); the origin when it cannot be found.
  Vec2 GetSpotlightPosition(SpotlightableObject target) const;
  void SpawnNewAdditionalSpotlighter();
  void DisableAllAdditionalSpotlighters();
  bool Showing() const;

  // The spotlights in use, in the step's order, and their rectangles on the screen (pixels, y
  // down; x, y of the top-left corner, then width and height).
  struct ShownSpot {
    SpotlightableObject target;
    Vec2 screenMin, screenSize;
  };
  std::vector<ShownSpot> ShownSpots() const;
  // The narrator's bubble on the screen (pixels, y down); nothing while hidden.
  struct ScreenRect {
    Vec2 min, size;
  };
  std::optional<ScreenRect> BubbleOnScreen() const;
  // Where the fingertip points at rest, in screen pixels (y down); nothing while the hand is hidden.
  std::optional<Vec2> HandTip() const;
  // Pixels and canvas units of the screen the panel lays out on.
  Vec2 ScreenSize() const;

  Ref<Node> rectTransform;
  Ref<Spotlighter> mainSpotlighter;
  Ref<Node> supportingBackground;
  Ref<DialogBubble> dialogBubble;
  Ref<Node> narratorPortrait;
  Ref<Node> handPointer;
  Ref<Node> dim;
  std::vector<Ref<Spotlighter>> savedAdditionalSpotlighters;

  Ref<LevelManager> level;
  Ref<ReceptionController> reception;
  Ref<UIManager> ui;
  // Tests place the screen; empty: the game's camera, or a 1280 × 720 one without a window.
  std::function<const Camera*()> camera;

 private:
  // Screen pixels (y down) to the panel's space, and back.
  Vec2 ScreenToPanel(Vec2 screen) const;
  Vec2 PanelToScreen(Vec2 panel) const;
  std::optional<Vec2> FloorPoint(Vec2 world) const;
  std::optional<Vec2> CanvasPoint(const Node* node) const;
  std::optional<Vec2> TargetPoint(SpotlightableObject target) const;
  Spotlighter& SpotlighterFor(size_t index);
  // Following: the targets are looked up again as they move.
  void PlaceSpots(bool following);
  void LayOutDim();
  const Camera& ScreenCamera() const;

  std::vector<SpotlightData> spots_;
  std::vector<Ref<Image>> dimPieces_;
  // What the dim pieces were last laid out around: each hole's corners, then the screen's.
  std::vector<Vec2> dimCorners_;
  bool dimLaidOut_ = false;
  Subscriptions wired_;
};

}  // namespace pawlish
