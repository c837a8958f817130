#include "game/ui/GoalsPopupGoalView.h"

#include "engine/scene/Node.h"
#include "engine/scene/Text.h"

namespace pawlish {

std::string GoalsPopupGoalView::PatternTransform(const std::string& pattern, int replaceValue) {
  const std::string value = std::to_string(replaceValue);
  std::string out = pattern;
  for (size_t at = out.find("<N>"); at != std::string::npos; at = out.find("<N>", at + value.size()))
    out.replace(at, 3, value);
  return out;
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
