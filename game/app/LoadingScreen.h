#pragma once
#include <string>

#include "engine/anim/Scheduler.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// The first thing on screen: loads the main scene while its bar fills, shows the terms banner to
// players who have not accepted it, and lets Play through once loading is done.  A player who
// never won a level already has the first level waiting behind it, paused and silent.
class LoadingScreen : public Component {
 public:
  static constexpr const char* TermsConditionsPrivacyKey = "TCandPrivacy";
  static constexpr const char* ACCEPTED = "accepted";
  static constexpr float FADE_SECONDS = 0.35f;
  // The bar glides to each loading step instead of jumping.
  static constexpr float BAR_SPEED = 2.5f;  // of the bar per second

  // Whether the current game's loading screen is up: from the game's start until the screen is
  // gone.  Global taps wait for it.
  static bool Enabled();
  static void SetEnabled(bool value);

  // Makes the whole screen on the top UI layer under `parent`.
  static LoadingScreen& Build(Node& parent);

  void Awake() override;
  // Play disabled until loaded; the banner exactly when no consent is stored.
  void Init();
  void Update(float dt) override;
  void OnDestroy() override;
  void Play();

  bool Loaded() const { return loaded_; }
  float Progress() const { return progress_; }
  bool BannerShown() const { return termsBanner && termsBanner->ActiveSelf(); }

  std::string sceneToLoad = "MainScene";
  Ref<Button> playButton;
  Ref<CanvasGroup> fadingGroup;
  Ref<Node> termsBanner;
  Ref<Image> progressBar;

 private:
  void SetPlayEnabled(bool value);
  // One step of loading per frame; true once everything is in place.
  bool LoadStep();
  void OnLoaded();

  bool* enabled_ = nullptr;  // this game's flag, for the fade's end and OnDestroy
  int step_ = 0;
  float progress_ = 0.f;
  float stepProgress_ = 0.f;
  bool loaded_ = false;
  bool playing_ = false;
};

}  // namespace pawlish
