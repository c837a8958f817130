#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class LocationCardView;

// The map of salons, where idle income is collected.
class LocationsPopup : public AnimatedPopup {
 public:
  LocationsPopup() { currencyCounterActive = true; }
  void Awake() override;
  void Show() override;
  // Only deactivates and raises onClose: no close callbacks, no delivery offer.
  void OnClose() override;
  void OnCloseClick();
  LocationCardView* GetLocationCardView(int index) const;

  Callback<> onOpen;
  Callback<> onClose;
  Ref<Node> locationsContainer;
};

}  // namespace pawlish
