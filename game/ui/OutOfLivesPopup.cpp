/*
 * Offers lives for gems or for an advert and closes once the player has one. Show fills the texts
 * and clears both flags, and Update then polls the player's lives and the result of the advert.
 * The buttons never close the popup after a refill themselves: they change the lives or set a
 * flag, and Update does the rest.
 */
#include "game/ui/OutOfLivesPopup.h"

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/AdsController.h"
#include "game/store/CustomEventsController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {
int RefillPrice() { return GameDataManager::Instance().gameData.GetGemsCountToRegenerateAllLives(); }
}  // namespace

void OutOfLivesPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "No lives", [this] { OnCloseClick(); });
  panel = &frame;
  ui::Picture(frame, "Heart", ui::Icon("life"), {200, 200}, {0, 150});
  ui::Label(frame, "NextLife", "Next life in", 40, {400, 60}, {0, 20}, ui::CENTER, ui::INK, false);
  timer = &ui::Label(frame, "Timer", "", 60, {300, 80}, {0, -40});
  Button& gems = ui::MakeButton(frame, "GemsRefill", ui::UiArt("button_green"), "", {340, 140}, {-200, -210}, [this] { OnGemsRefill(); });
  hcRefillButtonText = &ui::Label(gems.GetNode(), "Text", "", 40, {300, 120}, {0, 6});
  Button& ad = ui::MakeButton(frame, "AdRefill", ui::UiArt("button_yellow"), "", {340, 140}, {200, -210}, [this] { OnAdRefill(); });
  ui::Picture(ad.GetNode(), "Ad", ui::Icon("ad"), {80, 80}, {-100, 4});
  ui::Label(ad.GetNode(), "Text", "+1 <sprite=2>", 44, {200, 100}, {40, 6});
  adsRefillBtn = &ad.GetNode();
}

void OutOfLivesPopup::Show() {
  refillEarnedVideoFinished = false;
  closingOnLifeAvailable = false;
  std::string text = HC_BUTTON_TEXT;
  // Replaces the three characters of "{0}" with the price, so a price of 30 gives "Refill
  // all<br><sprite=0> 30". The pattern must contain "{0}", as replace throws when find fails.
  text.replace(text.find("{0}"), 3, std::to_string(RefillPrice()));
  hcRefillButtonText->text = text;
  timer->text = PlayerData::Instance().TimeTillNextLife();
  adsRefillBtn->SetActive(AdsController::IsRewardedVideoAvaliable());
  AnimatedPopup::Show();
}

void OutOfLivesPopup::Update(float) {
  PlayerData& player = PlayerData::Instance();
  // The flag limits this to one close per showing, as Update may still run while the popup closes.
  if (!closingOnLifeAvailable && player.Lives() > 0) {
    closingOnLifeAvailable = true;
    UIManager::Instance().ClosePopUp();
  }
  timer->text = player.TimeTillNextLife();
  if (refillEarnedVideoFinished) {
    // Set before the life is added, so that the next Update does not take the new life as a reason
    // to close again.
    closingOnLifeAvailable = true;
    refillEarnedVideoFinished = false;
    UIManager::Instance().ClosePopUp();
    player.SetLives(PlayerData::SaturatedSum(player.Lives(), 1));
    CustomEventsController::RewardedAdFinish("lives_refill");
  }
}

void OutOfLivesPopup::OnGemsRefill() {
  PlayerData& player = PlayerData::Instance();
  const int price = RefillPrice();
  // A player short of gems is sent to the shop and nothing is changed; having exactly the price is
  // enough.
  if (player.HardCurrency() < price) {
    onOpenShop();
    return;
  }
  player.RestoreLivesToMax();
  player.AddHardCurrency(-static_cast<int64_t>(price));
}

void OutOfLivesPopup::OnAdRefill() {
  Ref<OutOfLivesPopup> self(this);
  AdsController::ShowRewardedVideo(
      [self] {
        // The video may end after this popup is gone, so the reference is tested first. Only the
        // flag is set here; Update grants the life.
        if (self) self->refillEarnedVideoFinished = true;
      },
      nullptr);
}

void OutOfLivesPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

}  // namespace pawlish
