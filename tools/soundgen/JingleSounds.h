#pragma once
#include "tools/soundgen/Signal.h"

namespace pawlish {

// Little tunes for the level's end, rewards, upgrades, offers and the boosters.
struct JingleSounds {
  static Signal LevelWin();
  static Signal LevelLose();
  static Signal RewardCollect();
  static Signal UpgradeStation();
  static Signal UpgradeItem();
  static Signal WinnersPack();
  static Signal StarterPack();
  static Signal Delivery();
  static Signal GiftBox();
  static Signal ChargeUpActivation();
  static Signal SpeedUpActivation();
  static Signal DoubleUpActivation();
  static Signal PowerUpFullPatience();
};

}  // namespace pawlish
