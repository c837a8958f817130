/*
 * Requests each listed file from the game's skeleton cache and ignores the result, since filling
 * the cache is the whole purpose.
 */
#include "game/presentation/SkeletalAnimationsPreloader.h"

#include "engine/anim/SkeletonDataCache.h"
#include "game/base/Game.h"

namespace pawlish {

void SkeletalAnimationsPreloader::OnEnable() {
  Game& game = Game::Current();
  SkeletonDataCache& cache = game.Singleton<SkeletonDataCache>();
  for (const std::string& file : skeletonAnimations) cache.Get(game.ContentPath(file));
}

}  // namespace pawlish
