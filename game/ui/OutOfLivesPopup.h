#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Text;

// No lives: refill all for gems or one for an advert; it closes itself once a life is there.
class OutOfLivesPopup : public AnimatedPopup {
 public:
  static constexpr const char* HC_BUTTON_TEXT = "Refill all<br><sprite=0> {0}";

  OutOfLivesPopup() {
    currencyCounterActive = true;
    showPlusButtons = true;
    showSoftCurrency = false;
  }
  void Awake() override;
  void Update(float dt) override;
  void Show() override;
  void OnGemsRefill();
  void OnAdRefill();
  void OnCloseClick();

  Callback<> onOpenShop;
  Ref<Text> hcRefillButtonText;
  Ref<Text> timer;
  Ref<Node> adsRefillBtn;
  bool refillEarnedVideoFinished = false;
  bool closingOnLifeAvailable = false;
};

}  // namespace pawlish
