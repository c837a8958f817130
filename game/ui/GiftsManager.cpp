/*
 * Decides which level-progress gifts the player is owed and opens their screens. A gift is owed
 * when its level has been reached and its name is not among the received ones. Nothing is stored
 * here: each call reads the configuration and the player's data afresh.
 */
#include "game/ui/GiftsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"

namespace pawlish {

namespace {

const GameData& Config() { return GameDataManager::Instance().gameData; }

// Gifts are matched by name, so two with the same name count as received together.
bool Received(const Gift& gift) {
  const auto& received = PlayerData::Instance().ReceivedGifts();
  return std::find(received.begin(), received.end(), gift.giftName) != received.end();
}

// With a step of 5 the gift at index 0 is due from level index 5, the next from 10.
bool Due(size_t index) {
  const int step = Config().oneGiftLevelStep;
  // Without a step no gift is ever due, rather than every gift at once.
  return step > 0 && PlayerData::Instance().CurrentLevelIndex() >= step * static_cast<int>(index + 1);
}

}  // namespace

bool GiftsManager::HasGiftToOpen() {
  const auto& gifts = Config().gifts;
  for (size_t i = 0; i < gifts.size(); ++i)
    if (Due(i) && !Received(gifts[i])) return true;
  return false;
}

bool GiftsManager::CurrentGiftReceived() {
  const int step = Config().oneGiftLevelStep;
  // The latest gift reached: step 5 and level index 12 give k = 2, the entry at index 1.
  const int k = step > 0 ? PlayerData::Instance().CurrentLevelIndex() / step : 0;
  if (k <= 0) return false;
  const auto& gifts = Config().gifts;
  if (static_cast<size_t>(k - 1) < gifts.size()) return Received(gifts[static_cast<size_t>(k - 1)]);
  Log::Info("<color=yellow>Not enough gifts setup</color>");
  // Past the end of the list there is nothing left to receive, so the answer is yes.
  return true;
}

bool GiftsManager::AllGiftsReceived() {
  const auto& gifts = Config().gifts;
  // An empty list also counts as all received.
  return std::all_of(gifts.begin(), gifts.end(), [](const Gift& g) { return Received(g); });
}

void GiftsManager::CheckGifts() {
  const auto& gifts = Config().gifts;
  for (size_t i = 0; i < gifts.size(); ++i)
    if (Due(i) && !Received(gifts[i])) UIManager::Instance().OpenGiftsScreen(gifts[i]);
}

// What is due is worked out when the delay ends, not when it is asked for.
void GiftsManager::CheckGiftsWithDelay(float delay) { Game::Current().GetScheduler().Delay(delay, [] { CheckGifts(); }); }

}  // namespace pawlish
