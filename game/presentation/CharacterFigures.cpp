/*
 * Builds the figure subtree that a character shows itself with. One template makes the same node
 * for every kind of character, with skeleton, quad batch, quad drawing and a view that differs by
 * type, and the public functions pick the view. Only the visitor's figure needs a further setup
 * step.
 */
#include "game/presentation/CharacterFigures.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/QuadBatch.h"
#include "engine/scene/Node.h"
#include "game/presentation/AnimalAppearanceView.h"
#include "game/presentation/AnimalUIAppearanceView.h"
#include "game/presentation/AssistantAppearanceView.h"
#include "game/presentation/SkeletonQuads.h"
#include "game/presentation/VisitorAppearanceView.h"

namespace pawlish {
namespace {

template <class View>
View& AddFigure(Node& parent) {
  Node& node = parent.AddChild("Figure");
  SkeletonAnimation& figure = node.AddComponent<SkeletonAnimation>();
  node.AddComponent<QuadBatch>();
  node.AddComponent<SkeletonQuads>();
  View& view = node.AddComponent<View>();
  // Set only after AddComponent has returned, so a view must not count on its skeleton while it is
  // being added.
  view.skeleton = &figure;
  return view;
}

}  // namespace

AssistantAppearanceView& AddAssistantFigure(Node& parent) { return AddFigure<AssistantAppearanceView>(parent); }

VisitorAppearanceView& AddVisitorFigure(Node& parent, VisitorType visitorType) {
  VisitorAppearanceView& view = AddFigure<VisitorAppearanceView>(parent);
  view.Setup(visitorType);
  return view;
}

AnimalAppearanceView& AddAnimalFigure(Node& parent) { return AddFigure<AnimalAppearanceView>(parent); }

AnimalUIAppearanceView& AddAnimalUIFigure(Node& parent) { return AddFigure<AnimalUIAppearanceView>(parent); }

}  // namespace pawlish
