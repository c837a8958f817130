/*
 * Fills a popup frame with three rows of booster icon and description; its close button goes
 * through the UIManager.
 */
#include "game/ui/BoostersInfoPopup.h"

#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void BoostersInfoPopup::Awake() {
  AnimatedPopup::Awake();
  // The base Awake runs first, and panel is set to the frame so that the frame does the popping
  // rather than the whole node.
  panel = &ui::PopupFrame(GetNode(), "Boosters", [this] { OnCloseClick(); });
  struct Line {
    const char* icon;
    const char* text;
  };
  const Line lines[] = {{"booster_charge_up", "Charge up: your helper walks faster"},
                        {"booster_speed_up", "Speed up: every service takes less time"},
                        {"booster_double_up", "Double up: the level pays twice the coins"}};
  // The rows are centred at 130, -40 and -210.
  float y = 130;
  for (const Line& line : lines) {
    ui::Picture(*panel, line.icon, ui::Icon(line.icon), {130, 130}, {-380, y});
    ui::Label(*panel, std::string(line.icon) + "Text", line.text, 40, {700, 110}, {60, y}, ui::CENTER, ui::INK, false);
    y -= 170;
  }
}

void BoostersInfoPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
