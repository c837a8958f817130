#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Button;
class Text;

// Continue the lost level for gems, with more clients and more seconds.  The gems are taken
// only once the offer has gone.
class SecondChancePopup : public AnimatedPopup {
 public:
  SecondChancePopup() {
    currencyCounterActive = true;
    showPlusButtons = true;
    showSoftCurrency = false;
  }
  void Awake() override;
  void Show() override;
  void SecondChance();
  void ExitSecondChance();
  void OnClose() override;
  bool SecondChanceCanBeBought() const;

  Callback<> onOpenShop;
  Callback<> onExit;
  Callback<> onUseSecondChance;
  Ref<Text> secondChanceCostText;
  Ref<Button> secondChanceButton;
  Ref<Text> visitorsCountView;
  Ref<Text> secondsCountView;
  std::string visitorsCountPattern = "+<N> clients";
  std::string secondsCountPattern = "+<N> seconds";
  int gemsCost = 0;
  std::vector<std::function<void()>> onCloseAction;

 private:
  static void HighlightLevelHUD(bool highlight);
};

}  // namespace pawlish
