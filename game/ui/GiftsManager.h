#pragma once
namespace pawlish {

// Which level-progress gifts are due: gift i once the level index reaches step × (i + 1).
class GiftsManager {
 public:
  static bool HasGiftToOpen();
  static bool CurrentGiftReceived();
  static bool AllGiftsReceived();
  // Opens the gift screen for every due gift not yet received, in list order.
  static void CheckGifts();
  static void CheckGiftsWithDelay(float delay);
};

}  // namespace pawlish
