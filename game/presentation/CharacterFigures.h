#pragma once
#include "game/core/Enums.h"

namespace pawlish {

class AnimalAppearanceView;
class AnimalUIAppearanceView;
class AssistantAppearanceView;
class Node;
class VisitorAppearanceView;

// The animated figures of the characters: each adds a child "Figure" to `parent` with the
// skeleton, its drawing and the appearance view, which the character's logic finds in its
// subtree.  Templates call these once when they build the character.
AssistantAppearanceView& AddAssistantFigure(Node& parent);
VisitorAppearanceView& AddVisitorFigure(Node& parent, VisitorType visitorType);
AnimalAppearanceView& AddAnimalFigure(Node& parent);
// The still pet of a hands display or an order bubble.
AnimalUIAppearanceView& AddAnimalUIFigure(Node& parent);

}  // namespace pawlish
