#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

class Skeleton;

// The results of services on a pet's skeleton: bath bubbles, and a hat and a scarf in the style
// of the player's GroomingStyle level ("hat" + (level + 1), "scarf" + (level + 1)).  Both pet
// views, in the salon and in the hands display, show them the same way.
class AnimalServiceLook {
 public:
  static constexpr const char* HAT_SLOT = "hat";
  static constexpr const char* SCARF_SLOT = "scarf";
  static constexpr const char* SCARF_SHADOW_SLOT = "scarf shadow";
  static constexpr const char* BUBBLES_SLOT = "bubbles";
  static constexpr const char* SHADOW_SLOT = "shadow";

  void ServicesApplied(Skeleton& skeleton, const std::vector<ServiceType>& appliedServices);
  void ClearServices(Skeleton& skeleton);
  void ShowHat(Skeleton& skeleton);
  void HideHat(Skeleton& skeleton);
  void ShowScarf(Skeleton& skeleton);
  void HideScarf(Skeleton& skeleton);
  void SetBathBubbles(Skeleton& skeleton, bool shown);
  // Sets, or with an empty name clears, the slot's attachment; a slot the skeleton lacks is
  // left alone.
  static void SetAttachement(Skeleton& skeleton, const std::string& slotName, const std::string& attachement);

  bool showingHat = false;
  bool showingScarf = false;
  bool showingBubbles = false;

  // "1" … "6": the grooming style's level, as the hat and scarf pictures are numbered.
  static std::string StyleSuffix();
};

}  // namespace pawlish
