/*
 * Builds the small moving effects of the bath, the grooming table and the food dispenser as child
 * nodes, and stores them in the station's view. An effect is an Animator that keeps the time plus
 * one or more pieces made by Piece, whose entries name states of that animator. A state name must
 * therefore match in the controller and in the entry. Draw orders are offsets from the station
 * picture's order.
 */
#include "game/floor/StationExtras.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "game/floor/AnimatorMotion.h"
#include "game/floor/BathServiceView.h"
#include "game/floor/FoodDispenserAnimationConnector.h"
#include "game/floor/FoodDispenserView.h"
#include "game/floor/FurChunk.h"
#include "game/floor/GroomingServiceView.h"
#include "game/floor/StationFactory.h"

namespace pawlish {
namespace {

using Kind = AnimatorMotion::Kind;

// A piece under `parent` at `at`: its own animator (or `driver`'s) and a picture it moves.
AnimatorMotion& Piece(Node& parent, const std::string& name, Vec2 at, const std::string& picture, Vec2 size, int order,
                      Animator& driver, std::vector<AnimatorMotion::Entry> entries, float phase = 0.0f) {
  // Two nodes per piece: the outer one keeps the place given by at, the inner "Look" carries the
  // sprite and is what the motion is given to move.
  Node& node = parent.AddChild(name);
  node.SetLocalPosition(at);
  Sprite& sprite = salon::Picture(node, "Look", picture, size, order, {0.5f, 0.5f});
  AnimatorMotion& motion = node.AddComponent<AnimatorMotion>();
  motion.animator = driver;
  motion.look = sprite.GetNode();
  motion.sprite = sprite;
  motion.entries = std::move(entries);
  motion.phase = phase;
  // Starts hidden. The Look alone is switched off; the outer node with the motion component stays
  // active.
  sprite.GetNode().SetActive(false);
  return motion;
}

Animator& OwnAnimator(Node& parent, const std::string& name, std::shared_ptr<AnimatorController> controller) {
  Node& node = parent.AddChild(name);
  Animator& animator = node.AddComponent<Animator>();
  animator.SetController(std::move(controller));
  return animator;
}

// A change that waits for a trigger, where BackToIdle waits for the end of the state. Callers also
// list the trigger among the controller's parameters.
AnimatorTransition On(const char* from, const char* to, const char* trigger) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.conditions.push_back({trigger, true});
  return t;
}

AnimatorParameter Trigger(const char* name) {
  AnimatorParameter p;
  p.name = name;
  return p;
}

// Idle, a looping Active and a short Deactivate back to Idle.
std::shared_ptr<AnimatorController> Loop(float seconds) {
  // Active has no transition out, so the effect runs on until another state is played; Deactivate
  // returns to Idle after 0.4 seconds.
  return salon::Controller({salon::State("Idle", 1.0f, true), salon::State("Active", seconds, true),
                            salon::State("Deactivate", 0.4f, false)},
                           {salon::BackToIdle("Deactivate")});
}

// Idle and a one-shot `state` back to Idle (with a Deactivate trigger that ends it early).
std::shared_ptr<AnimatorController> Once(const char* state, float seconds) {
  // Two ways back to Idle: at the end of the state, or earlier through the Deactivate trigger.
  return salon::Controller({salon::State("Idle", 1.0f, true), salon::State(state, seconds, false)},
                           {salon::BackToIdle(state), On(state, "Idle", "Deactivate")}, {Trigger("Deactivate")});
}

}  // namespace

void BuildBathExtras(Node& station, BathServiceView& view, int order) {
  Node& extras = station.AddChild("BathExtras");
  // Over the pet sitting in the tub (its slot draws two above the tub).
  const int front = order + 4;
  // The tub's own animator drives the water, so the view must already have it.
  Animator* tub = view.bathAnimator.Get();
  if (!tub) return;
  for (int level = 1; level <= salon::UPGRADE_PICTURES; ++level) {
    const std::string n = std::to_string(level);
    // The water of this level fills the tub's opening while the bath runs.
    Node& water = extras.AddChild("Water" + n);
    // Driven by the tub, not by an animator of its own: StartService is a state of the bath's
    // controller, and the two names must stay the same.
    Piece(water, "Surface", {0.0f, 1.27f}, "art/effects/bath_water_" + n + ".svg", {2.0f, 0.3f}, front, *tub,
          {{"StartService", Kind::Bob, 0.015f}});
    water.SetActive(false);
    // One entry per upgrade level in rising order, here and in bubblesAnimators, so index 0 is
    // level 1.
    view.waterObjects.push_back(&water);
    // Its bubble shower: three clusters rising in turn.
    Animator& shower = OwnAnimator(extras, "Bubbles" + n, Loop(1.5f));
    // The clusters stand at x -0.6, 0 and 0.6 with phases 0, 0.33 and 0.66, which set them apart
    // in time.
    for (int i = 0; i < 3; ++i)
      Piece(shower.GetNode(), "Cluster" + std::to_string(i), {-0.6f + 0.6f * static_cast<float>(i), 1.45f},
            "art/effects/bath_bubbles_" + n + ".svg", {0.55f, 0.45f}, front + 1, shower,
            {{"Active", Kind::Rise, 0.9f}, {"Deactivate", Kind::FadeOut, 0.0f}}, 0.33f * static_cast<float>(i));
    shower.GetNode().SetActive(false);
    view.bubblesAnimators.push_back(shower);
  }
  // Glints on the tub, called one after another by the tub's animation.
  const Vec2 glints[] = {{-0.75f, 0.95f}, {0.55f, 0.7f}, {0.85f, 1.1f}};
  for (int i = 0; i < 3; ++i) {
    Animator& glint = OwnAnimator(extras, "Glint" + std::to_string(i), Once("Blick", 0.5f));
    Piece(glint.GetNode(), "Star", glints[i], "art/effects/bath_glint.svg", {0.36f, 0.36f}, front + 2, glint,
          {{"Blick", Kind::Blink, 0.0f}});
    view.waterBlickAnimators.push_back(glint);
  }
  // The bubble curtain along the rim.
  Animator& curtain = OwnAnimator(extras, "Curtain", Loop(1.2f));
  // Side 0 is the left at x -0.85 with phase 0, side 1 the right at 0.85 with phase 0.5, so the
  // two halves bob out of step.
  for (int side = 0; side < 2; ++side)
    Piece(curtain.GetNode(), side == 0 ? "Left" : "Right", {side == 0 ? -0.85f : 0.85f, 1.3f}, "art/effects/bath_foam.svg",
          {0.7f, 0.42f}, front + 1, curtain, {{"Active", Kind::Bob, 0.04f}, {"Deactivate", Kind::FadeOut, 0.0f}},
          0.5f * static_cast<float>(side));
  view.bubbleCurtainAnimator = curtain;
}

void BuildGroomingExtras(Node& station, GroomingServiceView& view, int order) {
  Node& extras = station.AddChild("GroomingExtras");
  // The same lift as for the bath, to stay in front of a pet whose slot draws two above the table.
  const int front = order + 4;
  const Vec2 puffs[] = {{-0.35f, 1.3f}, {0.3f, 1.45f}, {0.0f, 1.6f}};
  for (int i = 0; i < 3; ++i) {
    Animator& puff = OwnAnimator(extras, "Smoke" + std::to_string(i), Once("Activate", 0.7f));
    Piece(puff.GetNode(), "Puff", puffs[i], "art/effects/grooming_puff.svg", {0.6f, 0.5f}, front, puff,
          {{"Activate", Kind::Rise, 0.5f}});
    view.mainSmokes.push_back(puff);
  }
  const float sides[] = {-0.8f, 0.7f, -0.5f, 0.9f};
  for (int i = 0; i < 4; ++i) {
    Animator& fur = OwnAnimator(extras, "Fur" + std::to_string(i), Once("Activate", 0.7f));
    // Even chunks start at x -0.1 and odd ones at 0.1, matching the signs in sides: chunk 0 starts
    // left and has -0.8, chunk 1 starts right and has 0.7.
    Piece(fur.GetNode(), "Chunk", {0.1f * static_cast<float>(i % 2 == 0 ? -1 : 1), 1.15f}, "art/effects/fur_chunk.svg",
          {0.26f, 0.22f}, front + 1, fur, {{"Activate", Kind::Fly, sides[i]}});
    FurChunk& chunk = fur.GetNode().AddComponent<FurChunk>();
    chunk.animator = fur;
    view.mainFurs.push_back(&chunk);
  }
  // A little sweater waiting on the table's tray for the next pet.
  Node& clothes = extras.AddChild("Clothes");
  clothes.SetLocalPosition({0.42f, 0.52f});
  // One above the table, so behind the smoke and fur.
  salon::Picture(clothes, "Look", "art/effects/grooming_clothes.svg", {0.42f, 0.3f}, order + 1, {0.5f, 0.5f});
  view.clothesView = &clothes;
}

void BuildDispenserExtras(Node& station, FoodDispenserView& view, Animator& handle, int order) {
  Node& extras = station.AddChild("DispenserExtras");
  handle.GetNode().AddComponent<FoodDispenserAnimationConnector>().view = view;
  // The kibble in the globe churns while the machine works.
  Animator& bottle = OwnAnimator(
      extras, "Bottle",
      salon::Controller({salon::State("Idle", 1.0f, true), salon::State("Working", 0.5f, true)},
                        {On("Working", "Idle", "ToIdle")}, {Trigger("ToIdle")}));
  // Working repeats until the ToIdle trigger is set, which is the bottle's one transition.
  Piece(bottle.GetNode(), "Kibble", {0.0f, 1.62f}, "art/effects/dispenser_churn.svg", {0.8f, 0.4f}, order + 1, bottle,
        {{"Working", Kind::Wobble, 8.0f}});
  view.bottle = bottle;
  // Treats tumble out of the chute.
  Animator& treats = OwnAnimator(
      extras, "Treats", salon::Controller({salon::State("Idle", 1.0f, true), salon::State("Activate", 0.6f, true)}));
  // The x places are -0.12, 0 and 0.12, the Fly amounts -0.25, 0 and 0.25, and the phases 0, 0.3
  // and 0.6, so the treats differ in path and timing.
  for (int i = 0; i < 3; ++i)
    Piece(treats.GetNode(), "Treat" + std::to_string(i), {-0.12f + 0.12f * static_cast<float>(i), 0.55f},
          "art/effects/treat.svg", {0.16f, 0.14f}, order + 2, treats, {{"Activate", Kind::Fly, 0.25f * static_cast<float>(i - 1)}},
          0.3f * static_cast<float>(i));
  view.treats = treats;
}

}  // namespace pawlish
