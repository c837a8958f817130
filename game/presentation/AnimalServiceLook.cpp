/*
 * Turns the list of services a pet has had into attachments on its skeleton. ServicesApplied takes
 * the whole list each time, so a service missing from it is taken off again. Changes go through
 * SetAttachement, which skips a slot the skeleton lacks. The showing flags record what was put on
 * one skeleton, so they must start afresh when the skeleton is replaced.
 */
#include "game/presentation/AnimalServiceLook.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

bool Has(const std::vector<ServiceType>& services, ServiceType s) {
  return std::find(services.begin(), services.end(), s) != services.end();
}

}  // namespace

std::string AnimalServiceLook::StyleSuffix() {
  // A missing upgrade counts as level 0 and gives "1"; level 2 gives "3".
  const PlayerData::Upgrade* style = PlayerData::Instance().GetUpgrade(UpgradeType::GroomingStyle);
  return std::to_string((style ? style->Level() : 0) + 1);
}

void AnimalServiceLook::SetAttachement(Skeleton& skeleton, const std::string& slotName, const std::string& attachement) {
  if (!skeleton.FindSlot(slotName)) return;
  skeleton.SetAttachment(slotName, attachement);
}

void AnimalServiceLook::ServicesApplied(Skeleton& skeleton, const std::vector<ServiceType>& appliedServices) {
  SetBathBubbles(skeleton, Has(appliedServices, ServiceType::BATH));
  if (Has(appliedServices, ServiceType::GROOMING1))
    ShowHat(skeleton);
  else
    HideHat(skeleton);
  if (Has(appliedServices, ServiceType::GROOMING2))
    ShowScarf(skeleton);
  else
    HideScarf(skeleton);
}

void AnimalServiceLook::ClearServices(Skeleton& skeleton) {
  SetBathBubbles(skeleton, false);
  HideScarf(skeleton);
  HideHat(skeleton);
}

void AnimalServiceLook::ShowHat(Skeleton& skeleton) {
  SetAttachement(skeleton, HAT_SLOT, std::string(HAT_SLOT) + StyleSuffix());
  showingHat = true;
}

void AnimalServiceLook::HideHat(Skeleton& skeleton) {
  // Clears the slot only if ShowHat filled it, so repeated calls cost nothing.
  if (!showingHat) return;
  SetAttachement(skeleton, HAT_SLOT, "");
  showingHat = false;
}

void AnimalServiceLook::ShowScarf(Skeleton& skeleton) {
  SetAttachement(skeleton, SCARF_SLOT, std::string(SCARF_SLOT) + StyleSuffix());
  // The shadow has one picture for all styles, named like its slot, so it takes no suffix.
  SetAttachement(skeleton, SCARF_SHADOW_SLOT, SCARF_SHADOW_SLOT);
  showingScarf = true;
}

void AnimalServiceLook::HideScarf(Skeleton& skeleton) {
  if (!showingScarf) return;
  SetAttachement(skeleton, SCARF_SLOT, "");
  SetAttachement(skeleton, SCARF_SHADOW_SLOT, "");
  showingScarf = false;
}

void AnimalServiceLook::SetBathBubbles(Skeleton& skeleton, bool shown) {
  // Unlike the hat and scarf, the slot is written on every call, whatever the flag says.
  SetAttachement(skeleton, BUBBLES_SLOT, shown ? BUBBLES_SLOT : "");
  showingBubbles = shown;
}

}  // namespace pawlish
