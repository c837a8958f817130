#include "game/floor/NavigationMarkerView.h"

#include <string>

namespace pawlish {

void NavigationMarkerView::Setup(const std::vector<int>& markerIndexes) {
  if (markerIndexes.empty()) {
    if (markerContainer) markerContainer->SetActive(false);
    return;
  }
  if (markerContainer) markerContainer->SetActive(true);
  std::string text = std::to_string(markerIndexes.front());
  for (size_t i = 1; i < markerIndexes.size(); ++i) text += " + " + std::to_string(markerIndexes[i]);
  if (markerText) markerText->text = text;
}

}  // namespace pawlish
