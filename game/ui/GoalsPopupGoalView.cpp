#include "game/ui/GoalsPopupGoalView.h"

#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/ui/TextPattern.h"

namespace pawlish {

std::string GoalsPopupGoalView::PatternTransform(const std::string& pattern, int replaceValue) {
  return ReplaceCount(pattern, replaceValue);
}

void GoalsPopupGoalView::Setup(int goalTarget) {
  if (icon) {
    icon->SetLocalPosition(iconHome);
    icon->SetLocalScale({1, 1});
    icon->SetActive(true);  // a copy of it flew to the HUD last time
  }
  GetNode().SetActive(true);
  if (explanationTextView) explanationTextView->text = PatternTransform(goalTextPattern, goalTarget);
}

}  // namespace pawlish
