#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/presentation/AppearanceData.h"

namespace pawlish {

class Sprite;

// An item's flat picture; its draw order is the picture's.
class ItemAppearanceView : public Component {
 public:
  virtual void Setup(const ItemAppearanceData& appearanceData) { appearance = appearanceData; }
  int SortingOrder() const;
  void SetSortingOrder(int order);

  ItemAppearanceData appearance;
  Ref<Sprite> spriteRenderer;
};

}  // namespace pawlish
