#pragma once
#include "tools/soundgen/Signal.h"

namespace pawlish {

// Effects of the interface, the rewards and the level's ups and downs; one per sound key.
struct UiSounds {
  static Signal Timer();
  static Signal StationsClick();
  static Signal ProcessComplete();
  static Signal LevelWin();
  static Signal LevelLose();
  static Signal Popup();
  static Signal CoinCollect();
  static Signal RewardCollect();
  static Signal CantPickItem();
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
  static Signal ButtonClick();
};

}  // namespace pawlish
