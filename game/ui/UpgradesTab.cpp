/*
 * Draws one station's tab and turns taps on it into a selection. Make builds the nodes and wires
 * the button to the toggle and the toggle to OnActive; Init then reads the ladder and the player's
 * record to set the marks and dots. ReInit repeats this with fresh data once a first Init has
 * stored a record. `blinkingTween` and `blinkingDot` go together: they name the one checkmark
 * being animated, and StopUpgradeBlinking resets both.
 */
#include "game/ui/UpgradesTab.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Toggle.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/GameDataUpgradeConfig.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr Vec2 TAB_SIZE{230, 96};
constexpr float DOT_STEP = 24.f;
constexpr Color BLINK_END{0, 0, 0, 0};

const char* IconOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::Bath: return "upgrade_bath";
    case UpgradeType::GroomingTable: return "upgrade_grooming_table";
    case UpgradeType::GroomingStyle: return "upgrade_grooming_style";
    case UpgradeType::FoodDispenser: return "upgrade_food_dispenser";
    case UpgradeType::PetFood: return "upgrade_pet_food";
    case UpgradeType::Toys: return "upgrade_toys";
  }
  return "upgrade_bath";
}

}  // namespace

UpgradesTab& UpgradesTab::Make(Node& parent, UpgradeType type, float y) {
  Node& node = ui::Rect(parent, ToString(type), TAB_SIZE, {0, y});
  UpgradesTab& tab = node.AddComponent<UpgradesTab>();
  tab.upgradeType = type;
  Image& back = ui::Picture(node, "Background", ui::UiArt("panel"), TAB_SIZE);
  back.preserveAspect = false;
  tab.background = &back;
  ui::Picture(node, "Icon", ui::Icon(IconOf(type)), {84, 84}, {-62, 2});
  tab.lockBackground = &ui::Picture(node, "Lock", ui::Icon("lock"), {50, 50}, {-30, 22}).GetNode();
  tab.trackIcon = &ui::Picture(node, "Track", ui::Icon("truck"), {56, 56}, {70, 18}).GetNode();
  tab.maxIcon = &ui::Picture(node, "Max", ui::Icon("star"), {50, 50}, {70, 18}).GetNode();
  tab.recommend = &ui::Picture(node, "Recommend", ui::Icon("recommend"), {54, 54}, {-8, -8}, ui::TOP_RIGHT).GetNode();
  // All dots are made up front; SetupLevelProgressDots shows as many as the ladder needs.
  for (int a = 0; a < MAX_DOTS; ++a) {
    Node& dot = ui::Picture(node, "Dot" + std::to_string(a), ui::Icon("dot"), {22, 22}, {-2 + DOT_STEP * a, -26}).GetNode();
    tab.levels.emplace_back(&dot);
    tab.levelsCheckmarks.emplace_back(&ui::Picture(dot, "Check", ui::Icon("checkmark"), {24, 24}));
  }
  tab.toggle = &node.AddComponent<Toggle>();
  tab.toggle->onValueChanged.Subscribe([&tab](bool on) { tab.OnActive(on); });
  Button& button = node.AddComponent<Button>();
  button.onClick.Subscribe([&tab] {
    // A tap can only switch the toggle on. Tapping the selected tab does nothing, so the group is
    // not left without a selection.
    if (!tab.toggle->IsOn()) tab.toggle->SetIsOn(true);
  });
  return tab;
}

// The blink is not left running on a hidden tab; the next SetupLevelProgressDots starts it again
// if a delivery is still on.
void UpgradesTab::OnDisable() { StopUpgradeBlinking(); }

void UpgradesTab::ReInit() {
  if (!playerUpgrade) return;  // not shown yet
  Init(GameDataManager::Instance().gameData.GetUpgradeConfigsByType(upgradeType), PlayerData::Instance().GetUpgrade(upgradeType));
}

void UpgradesTab::Init(std::vector<const UpgradeConfig*> configs, UpgradeData* upgrade) {
  upgradesConfig = std::move(configs);
  playerUpgrade = upgrade;
  // A station without a record or a ladder has no tab, and the code below needs at least one entry
  // for front().
  if (!playerUpgrade || upgradesConfig.empty()) {
    GetNode().SetActive(false);
    return;
  }
  const int count = static_cast<int>(upgradesConfig.size());
  PlayerData& player = PlayerData::Instance();
  lockBackground->SetActive(player.CurrentLevelIndex() < upgradesConfig.front()->levelAvailable);
  trackIcon->SetActive(playerUpgrade->InProgress());
  // Levels count from 0: with five entries the star appears at level 4.
  maxIcon->SetActive(playerUpgrade->Level() + 1 >= count);
  SetupLevelProgressDots();
  const UpgradeConfig* recommended = player.RecommendedUpgrade();
  Recommend(recommended && recommended->UpgradeType() == upgradeType);
}

void UpgradesTab::SetupLevelProgressDots() {
  // The first entry is the starting level, so five entries make four steps and four dots.
  const int steps = static_cast<int>(upgradesConfig.size()) - 1;
  const int level = playerUpgrade->Level();
  const bool delivering = playerUpgrade->InProgress();
  for (int a = 0; a < static_cast<int>(levels.size()); ++a) {
    levels[static_cast<size_t>(a)]->SetActive(a < steps);
    // At level 2 the first two dots are checked. During a delivery the third is checked as well,
    // and that is the one that blinks.
    const bool on = delivering ? a <= level : a < level;
    levelsCheckmarks[static_cast<size_t>(a)]->GetNode().SetActive(on);
  }
  // A level past the last dot has no checkmark to blink.
  if (!delivering || level >= static_cast<int>(levels.size())) {
    StopUpgradeBlinking();
    return;
  }
  // Already blinking on the right dot: starting over at each refresh would make the blink jump.
  if (blinkingDot == level && blinkingTween.IsActive()) return;
  StopUpgradeBlinking();
  Image& check = *levelsCheckmarks[static_cast<size_t>(level)];
  // Start from full white, whatever colour an earlier blink left.
  check.color = ui::WHITE;
  blinkingDot = level;
  blinkingTween = Game::Current().Tweens().ColorBlink(check, BLINK_END, 1.f).SetEase(Ease::InOutSine).SetDelay(0.2f);
}

void UpgradesTab::StopUpgradeBlinking() {
  blinkingTween.Kill();
  // A killed blink can stop half faded, so the checkmark gets its full colour back. With
  // `blinkingDot` at -1 there is nothing to restore.
  if (blinkingDot >= 0 && blinkingDot < static_cast<int>(levelsCheckmarks.size()))
    if (Image* check = levelsCheckmarks[static_cast<size_t>(blinkingDot)].Get()) check->color = ui::WHITE;
  blinkingDot = -1;
}

void UpgradesTab::OnActive(bool isActive) {
  Node& node = GetNode();
  const Vec2 at = node.LocalPosition();
  // The x is set outright, not added to, so calling this twice with true doesn't move the tab
  // further. It relies on Make placing tabs at x 0.
  node.SetLocalPosition({isActive ? SELECTION_OFFSET : 0.f, at.y});
  background->picture = ui::UiArt(isActive ? "panel_active" : "panel");
  // Only selection is reported; the popup hides the other pages itself.
  if (isActive && onActive) onActive(upgradeType);
}

void UpgradesTab::Recommend(bool recommended) { recommend->SetActive(recommended); }

void UpgradesTab::OnUpgradeComplete(UpgradeData& upgrade) {
  // Events for other stations, or before the first Init, are ignored.
  if (upgrade.UpgradeType() == upgradeType && playerUpgrade) ReInit();
}

}  // namespace pawlish
