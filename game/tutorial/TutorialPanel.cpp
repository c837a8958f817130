/*
 * Shades the screen for a lesson step, leaving clear rectangles around its targets, and adds the
 * narrator's bubble and a tapping hand. ShowTutorialStep copies the step's spotlights into spots_,
 * PlaceSpots turns each target into a place in the panel, and LayOutDim builds the shade around
 * those places. LateUpdate repeats the last two while a step shows, so moving targets stay lit.
 * World points and canvas nodes are first brought to screen pixels (y down), then to the panel's
 * space (canvas units from its centre, y up). Spotlight 0 is mainSpotlighter and the others are
 * its children, so it must be placed before them.
 */
#include "game/tutorial/TutorialPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/base/TutorialFlags.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/floor/TimerView.h"
#include "game/level/OrderView.h"
#include "game/level/VisitorController.h"
#include "game/presentation/DialogBubble.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/BoosterView.h"
#include "game/ui/DeliveryPopup.h"
#include "game/ui/GameHUD.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/LocationCardView.h"
#include "game/ui/LocationsPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/UpgradesView.h"

namespace pawlish {
namespace {

// Shared by the full-screen backdrop and the dim pieces, so a step with spotlights is as dark as
// one without.
constexpr Color SHADE{0.10f, 0.07f, 0.13f, 0.66f};
// Stations stand on their bottom centre; the spotlight looks at their middle.
constexpr float STATION_MIDDLE = 0.85f;
constexpr float PET_MIDDLE = 0.5f;
constexpr float VISITOR_MIDDLE = 1.25f;
constexpr Vec2 HAND_SIZE{130.f, 150.f};
// How far the finger moves along each axis in one tap, in the hand's own units.
constexpr float HAND_TAP = 14.f;
constexpr float HAND_TAP_SECONDS = 0.45f;

// A clear rectangle in the panel's space, already snapped to whole pixels.
struct Hole {
  Vec2 min, max;
  // Strict on all sides: a point on the edge is outside. LayOutDim asks about the middles of cells
  // and corner pieces, not their edges.
  bool Holds(Vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

}  // namespace

// ---- Spotlighter

void Spotlighter::Setup(Vec2 size, Vec2 position) {
  Node& node = GetNode();
  UIRect* rect = node.GetComponent<UIRect>();
  if (!rect) rect = &node.AddComponent<UIRect>();
  rect->size = size;
  Vec2 local = position;
  // A spotlight under another is positioned relative to it, so the parent's place is taken off
  // first. With the parent at (100, 50), a place of (300, -20) becomes a local (200, -70). The
  // result is right only if the parent has already been moved to its own new place.
  if (Node* parent = node.Parent())
    if (Spotlighter* under = parent->GetComponent<Spotlighter>()) local = position - under->PanelPosition();
  node.SetLocalPosition(local);
  node.SetActive(true);
}

Vec2 Spotlighter::Size() const {
  const UIRect* rect = GetNode().GetComponent<UIRect>();
  return rect ? rect->size : Vec2{};
}

// Adds up local positions through parents that are spotlights and stops at the first that is not;
// scale plays no part. This undoes the subtraction in Setup.
Vec2 Spotlighter::PanelPosition() const {
  const Node* parent = GetNode().Parent();
  const Spotlighter* under = parent ? parent->GetComponent<Spotlighter>() : nullptr;
  return GetNode().LocalPosition() + (under ? under->PanelPosition() : Vec2{});
}

// ---- TutorialPanel

TutorialPanel& TutorialPanel::Build(Node& parent) {
  Node& root = parent.AddChild("TutorialPanel");
  root.SetLayer(ScreenLayer::TUTORIAL);
  // The panel only shows; touches go to the game below (or to the blocker on tap steps).
  root.AddComponent<CanvasGroup>().blocksRaycasts = false;
  TutorialPanel& panel = root.AddComponent<TutorialPanel>();
  panel.rectTransform = &root;

  // Parent of the pooled shade pieces that LayOutDim makes on demand.
  panel.dim = &root.AddChild("Shade");
  Image& backdrop = ui::Backdrop(root);
  backdrop.color = SHADE;
  // Shades the whole screen on steps without spotlights; the dim pieces take its place when there
  // are holes to leave.
  panel.supportingBackground = &backdrop.GetNode();

  Node& spot = ui::Rect(root, "MainSpotlight", {200, 200});
  panel.mainSpotlighter = &spot.AddComponent<Spotlighter>();

  // The hand stands on its picture's middle, so the fingertip at its top-left reaches into the
  // spotlight above it.
  Node& hand = ui::Rect(root, "Hand", HAND_SIZE);
  // The finger must stay the hand's first child: the tap animation is started and stopped on
  // Child(0). The hand node itself is left to PlaceSpots, so following a target and tapping do not
  // overwrite each other's position.
  ui::Picture(hand, "Finger", ui::UiArt("tutorial_hand"), HAND_SIZE);
  panel.handPointer = &hand;

  Node& narrator = ui::Rect(root, "Narrator", {880, 250});
  DialogBubble& bubble = narrator.AddComponent<DialogBubble>();
  Image& body = ui::Picture(narrator, "Bubble", ui::UiArt("tutorial_bubble"), {880, 250});
  body.preserveAspect = false;
  Image& face = ui::Picture(narrator, "Portrait", ui::UiArt("tutorial_narrator"), {230, 230}, {-10, 0}, ui::TOP_RIGHT);
  face.GetNode().GetComponent<UIRect>()->pivot = {1.f, 1.f};
  panel.narratorPortrait = &face.GetNode();
  // Text and sign are centred on their places, so mirroring them back keeps them in the bubble.
  bubble.narratorText = &ui::Label(narrator, "Text", "", 36, {560, 170}, {330, -115}, ui::TOP_LEFT, ui::INK, false);
  bubble.narratorText->alignment = TextAlignment::Left;
  Node& tap = ui::Rect(narrator, "TapToContinue", {300, 44}, {-430, 46}, ui::BOTTOM_RIGHT);
  Text& hint = ui::Label(tap, "Label", "Tap to continue", 28, {300, 44}, {}, ui::CENTER, {0.62f, 0.45f, 0.36f, 1}, false);
  hint.alignment = TextAlignment::Right;
  bubble.tapToContinueTransform = &tap;
  panel.dialogBubble = &bubble;

  // Comes last because DisablePanel uses the spotlight, backdrop, bubble and hand without checking
  // them. The root stays active; only its parts are hidden.
  panel.DisablePanel();
  return panel;
}

// Both events drop the current step. The second is wired only if `ui` was set before Start ran.
void TutorialPanel::Start() {
  if (TutorialManager* manager = TutorialManager::Find()) wired_.Add(manager->onReset, [this] { DisablePanel(); });
  if (ui) wired_.Add(ui->onCloseAllPopups, [this] { DisablePanel(); });
}

// Reads the shared flag rather than a node's state, so code without access to the panel can ask
// the same question.
bool TutorialPanel::Showing() const { return TutorialFlags::PanelShowing(); }

// Tries the `camera` hook first, then the game's own camera, then a default one; a hook that
// returns null falls through as well. The default is static because the result is returned by
// reference.
const Camera& TutorialPanel::ScreenCamera() const {
  static const Camera windowless;
  if (camera)
    if (const Camera* c = camera()) return *c;
  if (Game::HasCurrent())
    if (const Camera* c = Game::Current().FindSingleton<Camera>()) return *c;
  return windowless;
}

Vec2 TutorialPanel::ScreenSize() const { return ScreenCamera().Viewport(); }

// Canvas coordinates start at a corner, the panel's at the centre. On a 1920 × 1080 canvas the
// canvas point (960, 540) becomes (0, 0), and (0, 0) becomes (-960, -540).
Vec2 TutorialPanel::ScreenToPanel(Vec2 screen) const {
  const ScreenLayout layout(ScreenCamera());
  return layout.ScreenToCanvas(screen) - layout.CanvasSize() * 0.5f;
}

Vec2 TutorialPanel::PanelToScreen(Vec2 panel) const {
  const ScreenLayout layout(ScreenCamera());
  return layout.CanvasToScreen(panel + layout.CanvasSize() * 0.5f);
}

std::optional<Vec2> TutorialPanel::FloorPoint(Vec2 world) const { return ScreenCamera().WorldToScreen(world); }

// Takes the middle of the node's rectangle instead of its position, so the node's pivot does not
// shift the spotlight.
std::optional<Vec2> TutorialPanel::CanvasPoint(const Node* node) const {
  if (!node) return std::nullopt;
  const ScreenLayout layout(ScreenCamera());
  const Placement placement = layout.Place(*node);
  return placement.rectToScreen.TransformPoint((placement.rectMin + placement.rectMax) * 0.5f);
}

// Finds a target in screen pixels: things in the salon go through FloorPoint, interface nodes
// through CanvasPoint. Any missing link on the way, such as no level, no visitor or no popup,
// gives nullopt, and the caller decides what that means.
std::optional<Vec2> TutorialPanel::TargetPoint(SpotlightableObject target) const {
  using enum SpotlightableObject;
  auto station = [this](InteractableTag tag) -> std::optional<Vec2> {
    InteractableNode* node = level ? level->GetInteractableNodeWithTag(tag) : nullptr;
    if (!node) return std::nullopt;
    // The spawner tags stand for pets, whose middle is lower than a station's: 0.5 above the
    // node's position instead of 0.85.
    const bool pet = tag == InteractableTag::SPAWNER1 || tag == InteractableTag::SPAWNER2 || tag == InteractableTag::SPAWNER3;
    return FloorPoint(node->GetNode().Position() + Vec2{0, pet ? PET_MIDDLE : STATION_MIDDLE});
  };
  // These lookups are made on each call and not kept, since the visitor changes during a level.
  // Each may be null, and the cases below check for it.
  VisitorController* visitor = reception ? reception->GetVisitorController() : nullptr;
  GameHUD* hud = ui ? ui->gameplayHUD.Get() : nullptr;
  MainScreen* main = ui ? ui->mainScreen.Get() : nullptr;
  InitLevelPopup* init = ui ? ui->initLevelPopup.Get() : nullptr;
  // Takes a pointer to member so the three booster cases share one set of null checks.
  auto booster = [&](Ref<BoosterView> InitLevelPopup::*view) {
    return CanvasPoint(init && (init->*view) ? &(init->*view)->GetNode() : nullptr);
  };
  // Only the first location card is ever a target.
  LocationCardView* card = ui && ui->locationsPopup ? ui->locationsPopup->GetLocationCardView(0) : nullptr;
  switch (target) {
    case AnimalSpot_1: return station(InteractableTag::SPAWNER1);
    case AnimalSpot_2: return station(InteractableTag::SPAWNER2);
    case AnimalSpot_3: return station(InteractableTag::SPAWNER3);
    case Visitor:
      if (!visitor) return std::nullopt;
      return FloorPoint(visitor->GetNode().Position() + Vec2{0, VISITOR_MIDDLE});
    case Order:
      if (!visitor || !visitor->ordersView) return std::nullopt;
      return FloorPoint(visitor->ordersView->GetNode().Position());
    case CoinsOnReception: {
      Node* coins = level ? level->GetCoinsPlaceTransform() : nullptr;
      if (!coins) return std::nullopt;
      return FloorPoint(coins->Position());
    }
    case GroomingTable_1: return station(FIRST_GROOMING_TABLE);
    case GroomingTable_2: return station(SECOND_GROOMING_TABLE);
    case LevelGoalInGame: return CanvasPoint(hud && hud->LevelGoal() ? &hud->LevelGoal()->GetNode() : nullptr);
    case GuestsCounter:
      return CanvasPoint(hud && hud->GetVisitorsCounter() ? &hud->GetVisitorsCounter()->GetNode() : nullptr);
    case UpgradesButton: return CanvasPoint(main ? main->UpgradesButtonTransform() : nullptr);
    case GroomingTableUpgrade:
      return CanvasPoint(ui && ui->upgradesPopup && ui->upgradesPopup->GroomingTableView() ? ui->upgradesPopup->GroomingTableView()->UpgradeButtonTransform() : nullptr);
    case DeliveriesOkButton: return CanvasPoint(ui && ui->deliveryPopup ? ui->deliveryPopup->OkButtonTransform() : nullptr);
    case StartButton: return CanvasPoint(main ? main->StartButtonTransform() : nullptr);
    case VisitorTimer:
      if (!visitor || !visitor->timer) return std::nullopt;
      return FloorPoint(visitor->timer->GetNode().Position());
    case FoodDispencer: return station(InteractableTag::FOOD);
    case Item_1: return station(InteractableTag::ITEM_1);
    case Item_2: return station(InteractableTag::ITEM_2);
    case Item_3: return station(InteractableTag::ITEM_3);
    case Bath: return station(InteractableTag::BATH1);
    case Booster_1: return booster(&InitLevelPopup::chargeView);
    case Booster_2: return booster(&InitLevelPopup::speedUpView);
    case Booster_3: return booster(&InitLevelPopup::doubleUpView);
    case PlayButton: return CanvasPoint(init && init->PlayButton() ? &init->PlayButton()->GetNode() : nullptr);
    case MapButton: return CanvasPoint(main ? main->MapButtonTransform() : nullptr);
    case AutoIncomeShelter: return CanvasPoint(card ? &card->GetNode() : nullptr);
    case AutoIncomeCollect: return CanvasPoint(card ? card->ReceivePaymentButtonTransform() : nullptr);
    case Candy: return CanvasPoint(hud ? hud->PowerUpViewTransform() : nullptr);
    case LevelGoal: return CanvasPoint(init ? init->GoalsBG() : nullptr);
    case DiscardItemButton_L: return CanvasPoint(hud ? hud->DiscardButtonLTransform() : nullptr);
    case GiftsProgressBar: return CanvasPoint(main ? main->GiftsProgress() : nullptr);
  }
  // Reached only by a value that no case above names.
  return std::nullopt;
}

// The fallback is the top-left corner of the screen, which a caller cannot tell from a target
// standing exactly there.
Vec2 TutorialPanel::GetSpotlightPosition(SpotlightableObject target) const {
  return TargetPoint(target).value_or(Vec2{0, 0});
}

// Hangs the new spotlight under the main one, so hiding the main one hides it too, and Setup has
// to place it relative to that parent.
void TutorialPanel::SpawnNewAdditionalSpotlighter() {
  Node& node = ui::Rect(mainSpotlighter->GetNode(), "AdditionalSpotlight", {200, 200});
  savedAdditionalSpotlighters.push_back(&node.AddComponent<Spotlighter>());
}

void TutorialPanel::DisableAllAdditionalSpotlighters() {
  // The nodes are kept for later steps; Setup switches on those that are needed again.
  for (auto& spot : savedAdditionalSpotlighters)
    if (spot) spot->GetNode().SetActive(false);
}

// Spotlight i is stored at i - 1, as the main one is not in the list. Missing ones are made on the
// way: index 3 with an empty list spawns three and returns the last.
Spotlighter& TutorialPanel::SpotlighterFor(size_t index) {
  if (index == 0) return *mainSpotlighter;
  while (savedAdditionalSpotlighters.size() < index) SpawnNewAdditionalSpotlighter();
  return *savedAdditionalSpotlighters[index - 1];
}

void TutorialPanel::ShowTutorialStep(const TutorialStep& step) {
  TutorialFlags::Current().panelShowing = true;
  rectTransform->SetActive(true);
  // A step that ends with a tap anywhere shows the "tap to continue" sign and no hand, as there is
  // no single place to press.
  const bool tapStep = step.tutorialStepEndAction == TutorialStepEndAction::ScreenClicked;
  Node& narrator = dialogBubble->GetNode();
  narrator.SetActive(step.narratorActive);
  if (step.narratorActive) {
    UIRect* rect = narrator.GetComponent<UIRect>();
    // Anchor and pivot share the same fractions, so a bubble at x = 0 has its left edge on the
    // screen's left edge. Inversed, the pivot becomes 1: the bubble would lie to the left of the
    // anchor, and mirroring turns it back onto the screen.
    rect->anchor = {step.narratorXPosition, step.narratorYPosition};
    // The bubble stays on the screen whichever edge it is anchored to (the mirror turns it
    // about its pivot).
    rect->pivot = {step.narratorInversed ? 1.f - step.narratorXPosition : step.narratorXPosition, step.narratorYPosition};
    dialogBubble->SetupText(step.narratorText, tapStep, step.narratorInversed);
  }
  // The step before may have used more spotlights than this one; PlaceSpots switches on just the
  // ones in use.
  DisableAllAdditionalSpotlighters();
  // A copy, as LateUpdate goes on reading it after this call has returned.
  spots_ = step.spotlightDatas;
  supportingBackground->SetActive(spots_.empty());
  mainSpotlighter->GetNode().SetActive(!spots_.empty());
  // Not following: every spotlight is placed, even if its target cannot be found, so none keeps
  // its place from the step before.
  PlaceSpots(false);
  handPointer->SetActive(!tapStep && !spots_.empty());
  if (handPointer->ActiveSelf()) {
    Node& finger = handPointer->Child(0);
    TweenManager& tweens = Game::Current().Tweens();
    // A tap left over from the step before would pull at the same node. The position is reset as
    // well, because that tap may have been stopped halfway.
    tweens.KillByTarget(&finger);
    finger.SetLocalPosition({});
    // Up and to the left is towards the target, as the hand rests below and to the right of it.
    // When PlaceSpots flips the hand, this local move flips with it and still goes towards the
    // target. One way takes 0.45 s, so a full tap takes 0.9 s.
    tweens.LocalMove(finger, {-HAND_TAP, HAND_TAP}, HAND_TAP_SECONDS).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
}

// Runs once as a step is shown and then from LateUpdate on each frame. Index 0 goes first, since
// the other spotlights are placed relative to it.
void TutorialPanel::PlaceSpots(bool following) {
  const Vec2 screen = ScreenSize();
  for (size_t i = 0; i < spots_.size(); ++i) {
    // Offsets scale with the screen: on 1280 × 720 an offset of (192, 108) becomes 128 pixels to
    // the right and 72 up, which is -72 in screen y. The spotlight's size is in canvas units and
    // needs no such step.
    const SpotlightData& data = spots_[i];
    // Authored on 1920 × 1080 with y up; the screen's y runs down.
    const Vec2 offset{data.spotlightOffset.x / REFERENCE_WIDTH * screen.x,
                      -data.spotlightOffset.y / REFERENCE_HEIGHT * screen.y};
    const std::optional<Vec2> target = TargetPoint(data.objectToSpotlight);
    // A target gone while the step shows (a visitor walking out) leaves its spotlight where it was.
    if (following && !target) continue;
    const Vec2 at = target.value_or(Vec2{0, 0}) + offset;
    SpotlighterFor(i).Setup(data.spotlightRectSize, ScreenToPanel(at));
  }
  if (!spots_.empty()) {
    const Vec2 spot = mainSpotlighter->PanelPosition();
    // The centre is the origin, so the bottom edge is minus half the height. On a canvas 1080 high
    // that is -540; the hand needs 100 + 75 units below the spot, so it flips for a spot lower
    // than -365.
    const float bottom = ScreenLayout(ScreenCamera()).CanvasSize().y * -0.5f;
    // Below a target at the screen's bottom edge the hand would be cut off: it points down
    // from above instead.
    const bool above = spot.y - HAND_DOWN - HAND_SIZE.y * 0.5f < bottom;
    handPointer->SetLocalPosition(spot + Vec2{HAND_RIGHT, above ? HAND_DOWN : -HAND_DOWN});
    // The negative scale turns the picture upside down so the fingertip faces down to the target.
    // HandTip reads this scale back.
    handPointer->SetLocalScale({1.f, above ? -1.f : 1.f});
  }
  // Called without spotlights too, so that pieces left from the step before are hidden.
  LayOutDim();
}

std::optional<TutorialPanel::ScreenRect> TutorialPanel::BubbleOnScreen() const {
  const Node& narrator = dialogBubble->GetNode();
  // The flag alone is not enough: a step may be showing without its narrator.
  if (!Showing() || !narrator.ActiveSelf()) return std::nullopt;
  const Placement placement = ScreenLayout(ScreenCamera()).Place(narrator);
  // Mirrored, the corners swap sides.
  const Vec2 a = placement.rectToScreen.TransformPoint(placement.rectMin);
  const Vec2 b = placement.rectToScreen.TransformPoint(placement.rectMax);
  const Vec2 min{std::min(a.x, b.x), std::min(a.y, b.y)}, max{std::max(a.x, b.x), std::max(a.y, b.y)};
  return ScreenRect{min, max - min};
}

std::optional<Vec2> TutorialPanel::HandTip() const {
  if (!Showing() || !handPointer->ActiveSelf()) return std::nullopt;
  // From the hand's middle to its fingertip: (-0.28 × 130, 0.46 × 150) = (-36.4, 69). Added to the
  // resting place of (45, -100), the tip is 8.6 right of and 31 below the spotlight's centre;
  // flipped, it is 31 above. The tap movement is left out.
  const Vec2 fromMiddle{(FINGERTIP.x - 0.5f) * HAND_SIZE.x, (FINGERTIP.y - 0.5f) * HAND_SIZE.y};
  const Vec2 flip = handPointer->LocalScale();
  return PanelToScreen(handPointer->LocalPosition() + Vec2{fromMiddle.x * flip.x, fromMiddle.y * flip.y});
}

std::vector<TutorialPanel::ShownSpot> TutorialPanel::ShownSpots() const {
  std::vector<ShownSpot> shown;
  if (!Showing()) return shown;
  const float scale = ScreenLayout(ScreenCamera()).CanvasScale();
  for (size_t i = 0; i < spots_.size(); ++i) {
    // PlaceSpots has made a spotlight for each entry of spots_, so the index is within the list.
    const Spotlighter* spot = i == 0 ? mainSpotlighter.Get() : savedAdditionalSpotlighters[i - 1].Get();
    const Vec2 centre = PanelToScreen(spot->PanelPosition());
    const Vec2 size = spot->Size() * scale;
    shown.push_back({spots_[i].objectToSpotlight, centre - size * 0.5f, size});
  }
  return shown;
}

// Covers the screen with shaded rectangles except where the holes are, then rounds the holes'
// corners. Pieces come from a pool that only grows, and nothing is rebuilt while the holes and the
// screen stay the same.
void TutorialPanel::LayOutDim() {
  std::vector<Hole> holes;
  Vec2 lo, hi;
  if (!spots_.empty()) {
    const Vec2 canvas = ScreenLayout(ScreenCamera()).CanvasSize();
    // The shade reaches 4 units past each edge, so rounding cannot leave a bare line at the rim. A
    // 1920 × 1080 canvas gives -964 to 964 across and -544 to 544 up.
    lo = canvas * -0.5f - Vec2{4, 4};
    hi = canvas * 0.5f + Vec2{4, 4};
    for (size_t i = 0; i < spots_.size(); ++i) {
      const Spotlighter* spot = i == 0 ? mainSpotlighter.Get() : savedAdditionalSpotlighters[i - 1].Get();
      const Vec2 c = spot->PanelPosition(), half = spot->Size() * 0.5f;
      // On whole pixels: pieces meeting between two pixels would overlap in a darker seam.
      auto snap = [this](Vec2 p) {
        const Vec2 screen = PanelToScreen(p);
        return ScreenToPanel({std::round(screen.x), std::round(screen.y)});
      };
      // Each corner is snapped separately, so a hole's size may change slightly, but its edges
      // stay on the pixel grid.
      const Vec2 a = snap(c - half), b = snap(c + half);
      holes.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
  }
  // The spotlights follow their targets every frame; most frames nothing moved.
  std::vector<Vec2> corners;
  corners.reserve(2 * holes.size() + 2);
  for (const Hole& h : holes) corners.insert(corners.end(), {h.min, h.max});
  // With the screen's corners in the list, a resized window forces a new layout even if the holes
  // have not moved.
  if (!holes.empty()) corners.insert(corners.end(), {lo, hi});
  // The flag is needed because a step without holes has an empty list, just like a panel never
  // laid out. DisablePanel clears it after hiding the pieces; otherwise showing the same step
  // again would match the old corners and leave the screen without shade.
  if (dimLaidOut_ && corners == dimCorners_) return;
  dimCorners_ = std::move(corners);
  dimLaidOut_ = true;

  for (auto& piece : dimPieces_)
    if (piece) piece->GetNode().SetActive(false);
  size_t used = 0;
  // Takes the next pooled piece and makes one if none is left. Every property is set again, since
  // the piece may have been a flat cell last time and a rounded corner now.
  auto piece = [&](Vec2 min, Vec2 max, const std::string& picture, Vec2 flip) {
    if (used == dimPieces_.size()) {
      Image& image = ui::Rect(*dim, "Piece", {1, 1}).AddComponent<Image>();
      dimPieces_.push_back(&image);
    }
    Image& image = *dimPieces_[used++];
    image.picture = picture;
    image.color = SHADE;
    Node& node = image.GetNode();
    node.GetComponent<UIRect>()->size = max - min;
    node.SetLocalPosition((min + max) * 0.5f);
    node.SetLocalScale(flip);
    node.SetActive(true);
  };
  // The old pieces are hidden by now, and the backdrop does the shading for a step without holes.
  if (spots_.empty()) return;
  // The screen cut into a grid along every hole's edges; each cell outside all holes is shaded.
  std::vector<float> xs{lo.x, hi.x}, ys{lo.y, hi.y};
  // One hole gives four cuts each way and so nine cells: the top and bottom rows become one piece
  // each and the middle row two, four pieces in all. The clamp keeps a hole that reaches over the
  // screen's edge from widening the grid.
  for (const Hole& h : holes) {
    xs.insert(xs.end(), {std::clamp(h.min.x, lo.x, hi.x), std::clamp(h.max.x, lo.x, hi.x)});
    ys.insert(ys.end(), {std::clamp(h.min.y, lo.y, hi.y), std::clamp(h.max.y, lo.y, hi.y)});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  // Equal cuts, from aligned holes or clamped edges, would make cells of no width. std::unique
  // removes only neighbours, hence the sort before it.
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // The middle speaks for the whole cell: the cuts run along every hole's edges, so a cell cannot
  // be partly inside a hole.
  auto inHole = [&](Vec2 p) {
    return std::any_of(holes.begin(), holes.end(), [p](const Hole& h) { return h.Holds(p); });
  };
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    // Neighbouring shaded cells of a row are one piece.
    size_t start = xs.size();
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // `start` is the first cell of the open run, or xs.size() when there is none. For shaded,
      // clear, shaded, the clear cell closes the run from cut 0 to 1, and the last cell opens and
      // closes its own from cut 2 to 3.
      const bool shaded = !inHole({(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f});
      if (shaded && start == xs.size()) start = i;
      const bool last = i + 2 == xs.size();
      if (start != xs.size() && (!shaded || last)) {
        // A shaded last cell belongs to the run, so the run ends at its right cut; a clear cell
        // ends it at its left cut.
        const size_t end = shaded ? i + 1 : i;
        piece({xs[start], ys[j]}, {xs[end], ys[j + 1]}, "", {1, 1});
        start = xs.size();
      }
    }
  }
  // Rounded corners: a shaded corner piece inside each corner of each hole, but not one that
  // lies in another hole (overlapping spotlights read as one clear shape).
  const std::string corner = ui::UiArt("spotlight_corner");
  auto cornerPiece = [&](const Hole& own, Vec2 min, Vec2 max, Vec2 flip) {
    // A hole is told from the others by its address, so `own` must be an element of `holes`, not a
    // copy.
    for (const Hole& other : holes)
      if (&other != &own && other.Holds((min + max) * 0.5f)) return;
    piece(min, max, corner, flip);
  };
  for (const Hole& h : holes) {
    // At most half of each side, so that the corner pieces of a small hole do not overlap: a hole
    // 40 units high gets a radius of 20.
    const float r = std::min({CORNER_RADIUS, (h.max.x - h.min.x) * 0.5f, (h.max.y - h.min.y) * 0.5f});
    // The picture is used unflipped at the top left; negative scales turn it for the other three
    // corners.
    cornerPiece(h, {h.min.x, h.max.y - r}, {h.min.x + r, h.max.y}, {1, 1});
    cornerPiece(h, {h.max.x - r, h.max.y - r}, {h.max.x, h.max.y}, {-1, 1});
    cornerPiece(h, {h.min.x, h.min.y}, {h.min.x + r, h.min.y + r}, {1, -1});
    cornerPiece(h, {h.max.x - r, h.min.y}, {h.max.x, h.min.y + r}, {-1, -1});
  }
}

// The pause hides the step through the group's alpha alone. The flag, spots_ and the nodes stay as
// they are, so the step returns without being set up again.
void TutorialPanel::LateUpdate(float) {
  // The targets move (a visitor walks up, the camera glides): the spotlights follow.
  if (Showing() && !spots_.empty()) PlaceSpots(true);
  // A level paused by the player (the pause popup, a purchase) shows its popup, not the step
  // over it; the step is back as the level goes on.
  if (CanvasGroup* group = GetNode().GetComponent<CanvasGroup>())
    group->alpha = level && level->isPlaying && GameManager::Pause() ? 0.f : 1.f;
}

// Hides each part instead of the root, and may be called when nothing shows. The additional
// spotlights go with the main one, their parent.
void TutorialPanel::DisablePanel() {
  mainSpotlighter->GetNode().SetActive(false);
  supportingBackground->SetActive(false);
  dialogBubble->GetNode().SetActive(false);
  handPointer->SetActive(false);
  // Without this the tap would go on moving a hidden finger. The game is checked first because the
  // panel can be built or closed without a current one.
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(&handPointer->Child(0));
  for (auto& piece : dimPieces_)
    if (piece) piece->GetNode().SetActive(false);
  // With no spots left, LateUpdate has nothing to follow.
  spots_.clear();
  dimLaidOut_ = false;
  if (Game::HasCurrent()) TutorialFlags::Current().panelShowing = false;
}

}  // namespace pawlish
