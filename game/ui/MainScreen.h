#pragma once
#include <functional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Button;
class Image;
class LivesView;
class Text;

// Between levels: the next level's number, play, lives, the gift bar, upgrades, the map and the
// offer icons.  Shown and hidden by the manager directly, never stacked.
class MainScreen : public AnimatedPopup {
 public:
  static constexpr float checkInterval = 0.5f;
  static constexpr float GIFTS_BAR_FILL_TIME = 0.75f;
  static constexpr float GIFT_RISE = 200.f;
  static constexpr float OFFER_PULSE_SCALE = 1.08f;

  void Awake() override;
  void Update(float dt) override;

  void Show() override;
  void Hide() { Close(); }

  void Play();
  void OpenUpgrades() { onOpenUpgrades(); }
  void OpenSettings() { onOpenSettings(); }
  void OpenLocations() { onOpenLocations(); }
  void OpenStarterPackPopup() { onOpenStarterPackPopup(); }
  void AddLives() { onAddLives(); }

  void UpdateGiftsProgressBar();
  void RefreshGiftProgress();
  void SetStartButtonInteractable();
  void RewardAdIconCheck();
  // The bar's caption: the wins left to the next gift, or the gift that is due now.
  static std::string GiftsCaption(int level, int step, bool currentGiftReceived);

  bool HasBeenShown() const { return hasBeenShown_; }
  Node* MapButtonTransform() const { return mapButtonTransform.Get(); }
  Node* UpgradesButtonTransform() const { return upgradesButtonTransform.Get(); }
  Node* StartButtonTransform() const { return startButtonTransform.Get(); }
  Node* GiftsProgress() const { return giftsProgress.Get(); }

  Callback<> onPlay;
  Callback<> onOpenUpgrades;
  Callback<> onOpenSettings;
  Callback<> onOpenLocations;
  Callback<> onOpenStarterPackPopup;
  Callback<> onAddLives;

  Ref<Text> levelIndexView;
  Ref<Node> mapButtonTransform;
  Ref<Node> upgradesButtonTransform;
  Ref<Node> startButtonTransform;
  Ref<Button> startButton;
  Ref<Button> mapButton;
  Ref<Button> upgradesButton;
  Ref<Node> starterPackIcon;
  Ref<Node> rewardAdIcon;
  Ref<Image> giftsProgressBar;
  Ref<Node> giftsProgress;
  Ref<Node> giftOne;
  Ref<Node> giftTwo;
  Ref<Node> giftParticles;
  Ref<Text> giftsCaption;
  Ref<LivesView> livesView;
  float timeFromLastCheck = 0.f;
  // The fill the bar is heading for, readable before its animation ends.
  float targetGiftFill = 0.f;

 protected:
  // Not closed by the manager's close-all.
  void OnInitialize() override {}

 private:
  void AnimateGift(Node& gift, std::function<void()> onComplete);

  bool hasBeenShown_ = false;
  bool waitingForPopups_ = false;
  // The rest of the first present's opening, held while a lesson runs.
  std::function<void()> giftAfterLesson_;
};

}  // namespace pawlish
