/*
 * Keeps a station's visibility and pictures in step with the player's progress. Start subscribes
 * to finished upgrades and new player levels, then refreshes once for the state already reached.
 * Each refresh goes through UpdateView, which asks StationExists whether to show the active or
 * inactive view and then hands the level to the sprites and station pictures.
 */
#include "game/floor/UpgradableObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/floor/InteractableNode.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

int UpgradableObject::LevelOf(pawlish::UpgradeType type) {
  const UpgradeData* upgrade = PlayerData::Instance().GetUpgrade(type);
  // A type with no upgrade record counts as level 0.
  return upgrade ? upgrade->Level() : 0;
}

void UpgradableObject::Start() {
  PlayerData& player = PlayerData::Instance();
  completeSub_ = player.upgradeComplete.Subscribe([this](UpgradeData& u) { OnUpgradeComplete(u); });
  // A new player level can open a station without any upgrade, since StationExists compares
  // against that level.
  levelSub_ = player.newLevelReached.Subscribe([this] { UpdateView(); });
  UpdateView();
}

bool UpgradableObject::StationExists() const {
  // The save record first: loading it tells the configuration the player's levels.
  const PlayerData& player = PlayerData::Instance();
  const GameData& config = GameDataManager::Instance().gameData;
  // The second table and bath depend on how many the current configuration grants, not on the
  // ladder's opening level.
  if (secondOne && upgradeType == pawlish::UpgradeType::GroomingTable) return config.CurrentGroomingTable().numberOf > 1;
  if (secondOne && upgradeType == pawlish::UpgradeType::Bath) return config.CurrentBath().numberOf > 1;
  const auto ladder = config.GetUpgradeConfigsByType(upgradeType);
  if (ladder.empty()) return true;
  // The ladder's first entry decides: if it is available from level 3, index 2 keeps the station
  // hidden and index 3 shows it.
  return player.CurrentLevelIndex() >= ladder.front()->levelAvailable;
}

void UpgradableObject::UpdateView(int level) {
  const bool exists = StationExists();
  if (activeView) {
    // A station keeps its own flag in step with its visibility.
    if (auto* station = activeView->GetComponent<InteractableNode>())
      station->SetActive(exists);
    else
      activeView->SetActive(exists);
  }
  if (innactiveView) innactiveView->SetActive(!exists);
  for (const UpgradableSprite& s : upgradableSprites)
    if (s.spriteRenderer) s.spriteRenderer->picture = PictureAt(s, level);
  for (const auto& picture : stationPictures)
    if (picture) picture->ShowLevel(level);
}

void UpgradableObject::OnUpgradeComplete(UpgradeData& upgrade) {
  // Upgrades of other types are ignored, as every object hears the same signal.
  if (upgrade.UpgradeType() == upgradeType) UpdateView(upgrade.Level());
}

std::string UpgradableObject::GetSpriteUpgrade() const {
  if (upgradableSprites.empty()) return {};
  return PictureAt(upgradableSprites.front(), CurrentUpgradeLevel());
}

const std::string& UpgradableObject::PictureAt(const UpgradableSprite& sprite, int level) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string NONE;
  if (sprite.sprites.empty()) return NONE;
  const int last = static_cast<int>(sprite.sprites.size()) - 1;
  // A level outside the list is logged but still drawn: with three pictures, level 5 uses index 2.
  if (level < 0 || level > last)
    Log::Error("UpgradableObject: no picture for level " + std::to_string(level) + "; using level " +
               std::to_string(std::clamp(level, 0, last)));
  return sprite.sprites[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace pawlish
