/*
 * Shows a running sandbox advert as a full-screen card and moves its clock on. Update reads the
 * advert service every frame: the card is up while the service has a current advert, and the
 * countdown text comes from it. Closing and skipping go to the service too, so the view keeps no
 * state of its own beyond the time for the pets' movement.
 */
#include "game/ui/AdvertView.h"

#include <cmath>
#include <string>

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/services/SandboxAdverts.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

SandboxAdverts* AdvertView::Adverts() {
  // Null without a game, or when the game's RewardedAds is of another kind; each caller checks for
  // it.
  return Game::HasCurrent() ? dynamic_cast<SandboxAdverts*>(Game::Current().FindSingleton<RewardedAds>()) : nullptr;
}

AdvertView* AdvertView::Find() {
  return Game::HasCurrent() ? Game::Current().GetScene().Root().GetComponentInChildren<AdvertView>(true) : nullptr;
}

AdvertView& AdvertView::Build(Node& parent) {
  Node& node = parent.AddChild("Advert");
  node.SetLayer(ScreenLayer::SYSTEM_DIALOG);
  AdvertView& view = node.AddComponent<AdvertView>();
  // Only this child is switched on and off. The view sits on the node above, which stays active,
  // so Update still runs while the card is hidden and can bring it up.
  Node& shown = node.AddChild("Screen");
  Image& black = ui::Backdrop(shown);
  black.color = {0.05f, 0.04f, 0.07f, 0.96f};
  Image& card = ui::Picture(shown, "Card", "art/salon/background.svg", {1500, 842}, {0, -20});
  card.preserveAspect = false;
  Node& cardNode = card.GetNode();
  ui::Label(cardNode, "Title", "Pawlish", 120, {1200, 150}, {0, -120}, ui::TOP);
  ui::Label(cardNode, "Tagline", "Wash, groom and pamper every pet in town!", 52, {1300, 80}, {0, -250}, ui::TOP);
  Node& pets = ui::Rect(cardNode, "Pets", {900, 300}, {0, -60});
  ui::Picture(pets, "Cat", "art/pets/cat1.svg", {240, 218}, {-300, 0});
  ui::Picture(pets, "Dog", "art/pets/dog1.svg", {260, 236}, {0, 10});
  ui::Picture(pets, "Puppy", "art/pets/dog2.svg", {240, 218}, {300, 0});
  view.pets = &pets;
  ui::Label(cardNode, "Play", "Free to play", 56, {800, 80}, {0, 110}, ui::BOTTOM);
  Image& pill = ui::Picture(shown, "Countdown", ui::UiArt("badge_wide"), {420, 90}, {-700, 470});
  pill.preserveAspect = false;
  pill.color = {0.1f, 0.1f, 0.12f, 0.85f};
  view.countdownText = &ui::Label(pill.GetNode(), "Text", "", 40, {400, 70}, {0, 2});
  Button& close = ui::MakeButton(shown, "Close", ui::UiArt("button_round"), "", {100, 100}, {960 - 90, 480},
                                 [&view] { view.Close(); });
  ui::Picture(close.GetNode(), "Cross", ui::Icon("cross"), {56, 56});
  ui::Label(shown, "Sandbox", "Sandbox advert", 30, {500, 50}, {0, -500}, ui::CENTER, {1, 1, 1, 0.7f}, false);
  view.screen = &shown;
  shown.SetActive(false);
  return view;
}

bool AdvertView::Showing() const { return screen && screen->ActiveSelf(); }

void AdvertView::Update(float dt) {
  SandboxAdverts* adverts = Adverts();
  auto playing = adverts ? adverts->Current() : std::nullopt;
  // Acts only when the two disagree, so the pets' clock restarts once per change and not on each
  // frame.
  if (screen && screen->ActiveSelf() != playing.has_value()) {
    screen->SetActive(playing.has_value());
    time_ = 0;
  }
  if (!playing) return;
  adverts->Advance(dt);
  // Read again because Advance may have changed or ended the advert; the text below is left alone
  // if it is over.
  playing = adverts->Current();
  time_ += dt;
  // The pets bob gently, as a looping advert would animate them.
  if (pets) pets->SetLocalPosition({0, -60 + 14 * std::sin(time_ * 3.0f)});
  // Rounded up, so 4.2 seconds left reads 5, and 0 is not shown while time remains.
  if (countdownText && playing)
    countdownText->text = playing->earned ? "Reward earned!"
                                          : "Reward in " + std::to_string(static_cast<int>(std::ceil(playing->secondsLeft)));
}

void AdvertView::WatchToEnd() {
  // The full length covers whatever is left, wherever the advert stands.
  if (SandboxAdverts* adverts = Adverts()) adverts->Advance(adverts->Length());
}

void AdvertView::Close() {
  if (SandboxAdverts* adverts = Adverts()) adverts->Close();
  // Hidden at once instead of waiting for the next Update.
  if (screen) screen->SetActive(false);
}

}  // namespace pawlish
