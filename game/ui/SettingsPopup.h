#pragma once
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class PlayStoreOpener;
class Toggle;

// Sound, music and full screen switches, the store page, the legal links and the version.  A
// sound or music switch that is on means muted.
class SettingsPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void Show() override;
  void OnSoundsChanged(bool value);
  void OnMusicChanged(bool value);
  // Asks the window to switch, then shows what it did (nothing, when no window answers).
  void OnFullScreenChanged(bool value);
  void OnCloseClick();

  Ref<Toggle> soundToggle;
  Ref<Toggle> musicToggle;
  Ref<Toggle> fullScreenToggle;
  Ref<PlayStoreOpener> rateOpener;
  bool isInit = false;

 private:
  void ShowFullScreen();
};

}  // namespace pawlish
