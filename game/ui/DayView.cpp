/*
 * Builds one tile of the reward calendar and fills it from a day's reward. Make creates the pieces
 * and keeps references to them, with the texts still blank, so Init has to follow before the tile
 * says anything. Init stores the state that the getters report, switches the pieces on or off,
 * then hands the reward to SetIcon and SetDescription, which sort it by the same gem and coin
 * amounts.
 */
#include "game/ui/DayView.h"

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

// Each reward picture's own size on the tile: the pairs are drawn wider than the single pictures.
Vec2 IconSize(DayView::RewardIcon icon) {
  switch (icon) {
    case DayView::RewardIcon::OneGem: return {96, 96};
    case DayView::RewardIcon::CoinsAndOneGem:
    case DayView::RewardIcon::CoinsAndGems: return {150, 110};
    // Both break to the common 120 by 120 at the end, which also serves a value outside the enum.
    case DayView::RewardIcon::Coins:
    case DayView::RewardIcon::Gems: break;
  }
  return {120, 120};
}

}  // namespace

DayView& DayView::Make(Node& parent, const std::string& name, Vec2 position) {
  Node& node = ui::Rect(parent, name, SIZE, position);
  DayView& view = node.AddComponent<DayView>();
  view.background = &ui::Picture(node, "Background", Background(BGColor::Blue), SIZE);
  view.dayCounterText = &ui::Label(node, "Day", "", 34, {190, 44}, {0, 112});
  view.statusText = &ui::Label(node, "Status", "", 26, {200, 34}, {0, 76}, ui::CENTER, ui::WHITE);
  view.rewardIcon = &ui::Picture(node, "Icon", IconPicture(RewardIcon::Coins), {120, 120}, {0, 8});
  // SetIcon changes the rect between square and wide, so the picture keeps its own proportions
  // inside it.
  view.rewardIcon->preserveAspect = true;
  view.descriptionText = &ui::Label(node, "Description", "", 26, {200, 70}, {0, -84}, ui::CENTER, ui::INK, false);
  view.collectedIcon = &ui::Picture(node, "CollectedIcon", ui::Icon("checkmark"), {90, 90}, {58, 20}).GetNode();
  // Tags ride on the tile's lower edge.
  auto tag = [&node](const char* name, const char* picture, const char* text) -> Node& {
    // The tile is 290 high, so its lower edge lies at -145: a tag centred at -142 hangs about half
    // outside. Both tags use this one spot, so a tile showing both would draw one over the other.
    Node& t = ui::Rect(node, name, {176, 50}, {0, -142});
    ui::Picture(t, "Back", ui::UiArt(picture), {176, 50}).preserveAspect = false;
    ui::Label(t, "Text", text, 27, {164, 40}, {0, 3});
    return t;
  };
  view.collectedTag = &tag("CollectedTag", "button_yellow", "Collected");
  view.nextDayTag = &tag("NextDayTag", "button_blue", "Tomorrow");
  return view;
}

const char* DayView::ColourName(BGColor colour) {
  switch (colour) {
    case BGColor::Yellow: return "Yellow";
    case BGColor::Blue: return "Blue";
    case BGColor::Green: return "Green";
    case BGColor::Red: return "Red";
  }
  return "Blue";
}

std::string DayView::Background(BGColor colour) {
  switch (colour) {
    case BGColor::Yellow: return ui::UiArt("day_tile_yellow");
    case BGColor::Green: return ui::UiArt("day_tile_green");
    case BGColor::Red: return ui::UiArt("day_tile_red");
    case BGColor::Blue: break;
  }
  return ui::UiArt("day_tile_blue");
}

std::string DayView::IconPicture(RewardIcon icon) {
  switch (icon) {
    case RewardIcon::OneGem: return ui::Icon("gem");
    case RewardIcon::CoinsAndOneGem: return ui::Icon("coins_gem");
    case RewardIcon::Gems: return ui::Icon("gems_pile");
    case RewardIcon::CoinsAndGems: return ui::Icon("coins_gems");
    case RewardIcon::Coins: break;
  }
  return ui::Icon("coins_pile");
}

// Each piece is set both ways, on or off, so a tile can be filled again without traces of the last
// day. The colour, collected and nextDay are taken as given and not checked against each other.
// Missing pieces are skipped, but the getters still report the new state.
void DayView::Init(const DailyReward& reward, int dayNumber, BGColor colour, bool collected, bool nextDay) {
  colour_ = colour;
  collected_ = collected;
  nextDay_ = nextDay;
  if (background) background->picture = Background(colour);
  if (statusText) {
    const bool shown = colour == BGColor::Green || colour == BGColor::Red;
    statusText->GetNode().SetActive(shown);
    statusText->text = colour == BGColor::Green ? "Today's Reward" : colour == BGColor::Red ? "Missed Reward" : "";
  }
  if (collectedIcon) collectedIcon->SetActive(collected);
  if (collectedTag) collectedTag->SetActive(collected);
  if (nextDayTag) nextDayTag->SetActive(nextDay);
  if (dayCounterText) dayCounterText->text = "Day " + std::to_string(dayNumber);
  SetIcon(reward);
  SetDescription(reward);
}

// Gems decide first, then coins: 1 gem and 0 coins give OneGem, 1 and 100 CoinsAndOneGem, 5 and 0
// Gems, 5 and 200 CoinsAndGems. Without gems it is Coins, even for an empty reward. The choice is
// stored before the null check, so Icon() holds without a picture.
void DayView::SetIcon(const DailyReward& reward) {
  const int gems = reward.hardCurrencyAmount;
  const int coins = reward.softCurrencyAmount;
  if (gems <= 0) icon_ = RewardIcon::Coins;
  else if (gems == 1) icon_ = coins < 1 ? RewardIcon::OneGem : RewardIcon::CoinsAndOneGem;
  else icon_ = coins >= 1 ? RewardIcon::CoinsAndGems : RewardIcon::Gems;
  if (!rewardIcon) return;
  rewardIcon->picture = IconPicture(icon_);
  if (UIRect* rect = rewardIcon->GetNode().GetComponent<UIRect>()) rect->size = IconSize(icon_);
}

// The texts follow SetIcon's cases: 5 gems and 200 coins read "200 coins", then "+5 gems" on a
// second line.
void DayView::SetDescription(const DailyReward& reward) {
  if (!descriptionText) return;
  const int gems = reward.hardCurrencyAmount;
  const int coins = reward.softCurrencyAmount;
  const std::string c = std::to_string(coins);
  const std::string g = std::to_string(gems);
  std::string text;
  if (gems <= 0) text = c + " coins";
  else if (gems == 1) text = coins < 1 ? "1 gem" : c + " coins\n+1 gem";
  else if (coins == 0) text = g + " gems";
  else if (coins >= 1) text = c + " coins\n+" + g + " gems";
  descriptionText->text = text;
}

}  // namespace pawlish
