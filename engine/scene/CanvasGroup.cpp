/*
 * Decides whether a widget may be used by walking from its own node to the root, where one
 * enabled, non-interactable group is enough to refuse.
 */
#include "engine/scene/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace pawlish {

bool CanvasGroup::AllowsInteraction(const Component& widget) {
  if (!widget.IsActiveAndEnabled()) return false;
  for (const Node* n = &widget.GetNode(); n; n = n->Parent())
    for (size_t i = 0; i < n->ComponentCount(); ++i)
      if (auto* group = dynamic_cast<const CanvasGroup*>(&n->ComponentAt(i)); group && group->Enabled() && !group->interactable)
        return false;
  return true;
}

}  // namespace pawlish
