#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace pawlish {

// Skeleton files parsed once per run and shared by every figure that uses them.  A broken file
// is remembered too (empty, its error logged once).
class SkeletonDataCache {
 public:
  std::shared_ptr<const SkeletonData> Get(const std::filesystem::path& file);
  // Warms the cache so the first figure of each kind does not stall.
  void Preload(const std::vector<std::filesystem::path>& files);
  bool Contains(const std::filesystem::path& file) const;
  size_t Size() const { return loaded_.size(); }

 private:
  std::map<std::filesystem::path, std::shared_ptr<const SkeletonData>> loaded_;
};

}  // namespace pawlish
