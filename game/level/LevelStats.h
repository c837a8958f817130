#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/level/LevelGoal.h"

namespace pawlish {

// Coins, likes and smiles of the level.  Every write of a counter is also a level event, so goals
// that count them follow on their own.
class LevelStats {
 public:
  using EventSink = std::function<void(LevelEventType eventType, int value)>;

  class StatValue {
   public:
    StatValue(LevelEventType type, const EventSink& sink) : eventType(type), sink_(sink) {}

    int Value() const { return value_; }
    // Sends the difference as a level event, also when it is 0 or below.
    void SetValue(int value);
    void Clear() { value_ = 0; }
    std::string ToString() const { return std::to_string(value_); }

    const LevelEventType eventType;

   private:
    int value_ = 0;
    const EventSink& sink_;
  };

  explicit LevelStats(EventSink sendLevelEvent) : sink_(std::move(sendLevelEvent)) {}
  LevelStats(const LevelStats&) = delete;
  LevelStats& operator=(const LevelStats&) = delete;

  // No events.
  void Clear();

  int CoinsFromLikes() const;
  int CoinsFromSmiles() const;
  // Every additional goal pays, whatever its state: a won level has none at its limit.
  int CoinsFromAdditionalGoal(const LevelGoal& goal) const;
  int CoinsFromAdditionalGoals(const std::vector<LevelGoal>& goals) const;
  int TotalCoins(const std::vector<LevelGoal>& additionalGoals) const;

 private:
  EventSink sink_;  // before the counters, which keep a reference to it

 public:
  StatValue Coins{LevelEventType::EARN_COINS, sink_};
  StatValue Likes{LevelEventType::GET_LIKES, sink_};
  StatValue Smiles{LevelEventType::GET_SMILES, sink_};
};

}  // namespace pawlish
