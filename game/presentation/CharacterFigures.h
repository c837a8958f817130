#pragma once
// The views are complete here: these functions serve as the builders' figure factories, which
// return the figure interfaces.
#include "game/core/Enums.h"
#include "game/presentation/AnimalAppearanceView.h"
#include "game/presentation/AnimalUIAppearanceView.h"
#include "game/presentation/AssistantAppearanceView.h"
#include "game/presentation/VisitorAppearanceView.h"

namespace pawlish {

class Node;

// The animated figures of the characters: each adds a child "Figure" to `parent` with the
// skeleton, its drawing and the appearance view, which the character's logic finds in its
// subtree.  Templates call these once when they build the character.
AssistantAppearanceView& AddAssistantFigure(Node& parent);
VisitorAppearanceView& AddVisitorFigure(Node& parent, VisitorType visitorType);
AnimalAppearanceView& AddAnimalFigure(Node& parent);
// The still pet of a hands display or an order bubble.
AnimalUIAppearanceView& AddAnimalUIFigure(Node& parent);

}  // namespace pawlish
