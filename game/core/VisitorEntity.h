#pragma once
#include <memory>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

// One authored visitor of a level.  The three lists are shared: a copy (Clone) has its own
// scalars but the same lists, so a level can flip its copy's flags without touching the authored
// entry.  Replace a list (new vector) rather than editing it in place when only one entry should
// change.
struct VisitorEntity {
  static constexpr float DEFAULT_PATIENCE_DURATIONS[] = {12.0f, 6.0f, 4.0f};

  VisitorType visitorType = VisitorType::Barry;
  float appearTime = 0.0f;
  AnimalType animal = AnimalType::None;
  std::shared_ptr<std::vector<ServiceType>> services = std::make_shared<std::vector<ServiceType>>();
  std::shared_ptr<std::vector<ItemType>> items = std::make_shared<std::vector<ItemType>>();
  // Green, yellow, red patience levels in seconds.
  std::shared_ptr<std::vector<float>> patienceDurations = DefaultPatienceDurations();
  bool infinitePatience = false;
  bool waitUntilReceptionIsEmpty = false;
  bool startWithRedPatience = false;

  VisitorEntity Clone() const { return *this; }
  // A new list of its own, so entries that shared the old one keep theirs.
  void SetDefaultPatienceDurations() { patienceDurations = DefaultPatienceDurations(); }

  template <class V>
  void Fields(V& v) {
    v("visitorType", visitorType);
    v("appearTime", appearTime);
    v("animal", animal);
    v("services", services);
    v("items", items);
    v("patienceDurations", patienceDurations);
    v("infinitePatience", infinitePatience);
    v("waitUntilReceptionIsEmpty", waitUntilReceptionIsEmpty);
    v("startWithRedPatience", startWithRedPatience);
  }

 private:
  static std::shared_ptr<std::vector<float>> DefaultPatienceDurations() {
    return std::make_shared<std::vector<float>>(std::begin(DEFAULT_PATIENCE_DURATIONS),
                                                std::end(DEFAULT_PATIENCE_DURATIONS));
  }
};

}  // namespace pawlish
