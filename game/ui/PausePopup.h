#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Toggle;

// The level paused: resume, quit, and the sound and music switches.
class PausePopup : public AnimatedPopup {
 public:
  void Awake() override;
  void Show() override;
  void Resume();
  void Quit();
  void OnSoundsChanged(bool value);
  void OnMusicChanged(bool value);

  Callback<> onQuit;
  Callback<> onResume;
  Ref<Toggle> soundToggle;
  Ref<Toggle> musicToggle;
  bool isInit = false;
};

}  // namespace pawlish
