#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "game/progress/GameDataRecords.h"

namespace pawlish {

class Image;
class Node;
class Text;

// One day of the daily-reward calendar: its colour says collected, coming, today or missed.
class DayView : public Component {
 public:
  enum class BGColor { Yellow, Blue, Green, Red };
  enum class RewardIcon { Coins, OneGem, CoinsAndOneGem, Gems, CoinsAndGems };

  // Builds a tile's pieces under `parent`; the tile is `SIZE` canvas units.
  static DayView& Make(Node& parent, const std::string& name, Vec2 position);
  static constexpr Vec2 SIZE{210, 290};

  void Init(const DailyReward& reward, int dayNumber, BGColor colour, bool collected, bool nextDay);
  void SetIcon(const DailyReward& reward);
  void SetDescription(const DailyReward& reward);

  static const char* ColourName(BGColor colour);
  BGColor Colour() const { return colour_; }
  bool Collected() const { return collected_; }
  bool NextDay() const { return nextDay_; }
  RewardIcon Icon() const { return icon_; }
  // The picture of each colour and of each reward icon.
  static std::string Background(BGColor colour);
  static std::string IconPicture(RewardIcon icon);

  Ref<Image> background;
  Ref<Text> statusText;
  Ref<Text> dayCounterText;
  Ref<Image> rewardIcon;
  Ref<Node> collectedIcon;
  Ref<Node> collectedTag;
  Ref<Node> nextDayTag;
  Ref<Text> descriptionText;

 private:
  BGColor colour_ = BGColor::Blue;
  bool collected_ = false;
  bool nextDay_ = false;
  RewardIcon icon_ = RewardIcon::Coins;
};

}  // namespace pawlish
