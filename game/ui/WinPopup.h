#pragma once
#include <functional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/PopUp.h"

namespace pawlish {

class Button;
class FlyingGroupController;
class Text;

// The level's reward, line by line.  Coins fly from the heap to the counter and each adds its
// share to the player's coins when it lands; a completed advert pays the whole reward again.
class WinPopup : public PopUp {
 public:
  static constexpr int BASIC_COINS_AMOUNT = 5;
  static constexpr int ADDITIONAL_COINS_AMOUNT = 2;
  static constexpr float SCALE_ANIMATION_TIME = 0.05f;
  static constexpr float FLY_ANIMATION_TIME = 0.5f;

  struct AdditionalGoalView {
    LevelEventType goalType;
    Ref<Node> node;
    Ref<Node> coinCounter;
    Ref<Text> coinsCountText;
    void Setup(int coinsCount) const;
  };

  WinPopup() {
    currencyCounterActive = true;
    showHardCurrency = false;
  }
  void Awake() override;
  void Update(float dt) override;
  void OnDisable() override;

  void Show() override;
  void Close() override;
  void OnClose();
  void OnDoubleReward();

  Callback<> onClose;
  Ref<Text> levelCounterText;
  Ref<Text> coinsText;
  Ref<Text> likesText;
  Ref<Text> coinsFromLikesText;
  Ref<Text> smilesText;
  Ref<Text> coinsFromSmilesText;
  Ref<Node> likeCounter;
  Ref<Node> smileCounter;
  std::vector<AdditionalGoalView> additionalGoalViews;
  std::vector<Ref<Node>> coinCounters;  // 0: smiles line, 1: likes line
  Ref<Node> coinsHeap;
  Ref<Button> doubleButton;
  Ref<Button> collectButton;
  int currentCounterValue = 0;
  int targetCounterValue = 0;
  int basicCoinsAmount = 0;
  bool doubleRewardVideoFinished = false;
  // The payout has shown its buttons.
  bool PayoutFinished() const { return payoutFinished_; }

 private:
  // Sizes the frame to the heap and the lines that show, and stacks them in its middle.
  void Layout(const std::vector<Node*>& lines);
  void FlyCoins(int amount, int count, float firstDelay, std::function<void()> onAllLanded);
  void After(float seconds, std::function<void()> step);
  void PayVisitors();
  void PaySmiles();
  void PayLikes();
  void PayAdditionalGoal(size_t index);
  void ShowButtons();
  void ShowDoubleButton(bool shown);
  void OnDoubleRewardEarned();
  static int ReadAmount(const Text* text);

  Ref<FlyingGroupController> coinFlight_;
  std::vector<Ref<Node>> stars_;
  Ref<Node> rays_;
  static constexpr float RAYS_SIZE = 1700.f;
  static constexpr float RAYS_TURN_SECONDS = 24.f;  // one full turn
  int payout_ = 0;  // a new Show or a close cancels the steps of the last payout
  bool payoutFinished_ = false;
  bool doubleRequested_ = false;  // the advert of this win was asked for
  bool covered_ = false;           // another popup stands over this win's payout
  bool closeWhenUncovered_ = false;
  // The doubled payout's own close, put off while another popup stands over this one.
  void CloseWhenOnTop();
};

}  // namespace pawlish
