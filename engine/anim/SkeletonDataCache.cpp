/*
 * Loads a skeleton file on its first request and returns the same shared data afterwards.
 */
#include "engine/anim/SkeletonDataCache.h"

#include "engine/anim/SkeletonLoader.h"

namespace pawlish {

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const std::filesystem::path& file) {
  // Normalising makes "a/./b" and "a/b" one entry; Contains must use the same form to match.
  const std::filesystem::path key = file.lexically_normal();
  auto it = loaded_.find(key);
  if (it == loaded_.end()) it = loaded_.emplace(key, SkeletonLoader::Load(key)).first;
  return it->second;
}

void SkeletonDataCache::Preload(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) Get(file);
}

bool SkeletonDataCache::Contains(const std::filesystem::path& file) const {
  return loaded_.count(file.lexically_normal()) > 0;
}

}  // namespace pawlish
