#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace pawlish {

// Reads skeleton documents (the format is described in content/characters/README.md).  Never
// throws: a broken document logs an error and gives an empty skeleton, which draws nothing.
class SkeletonLoader {
 public:
  // `what` names the document in log lines and becomes the name when it has none.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& what);
  static std::shared_ptr<const SkeletonData> Load(const std::filesystem::path& file);
};

}  // namespace pawlish
