#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/floor/Carriable.h"

namespace pawlish {

// A place that holds at most one carriable and says how it is drawn there: position, facing,
// draw order, and whether a pet animates and casts a shadow.  Callers insert only into an empty
// slot.
class Slot : public Component {
 public:
  bool Empty() const { return !contained; }
  Carriable* Get() const { return contained.Get(); }

  // Takes the carriable under this slot's node, at the slot's position, with the slot's facing
  // and draw order; `disableAnimator` switches off its frame animation.
  virtual void Insert(Carriable& carriable, bool disableAnimator);
  // Leaves the carriable where it is; the receiver's Insert moves it.  Raises onRemove also when
  // the slot was empty, with null.
  virtual Carriable* Take();

  void ResetFlip();
  void ResetFlip(Carriable& carriable);
  // Stored for the next insert; the content, if any, gets it at once.
  void SetSortingOrder(int value);
  // The slot's border picture (a sprite on its own node), an authoring aid.
  void ShowBorder(bool value);

  Callback<Slot&, Carriable*> onInsert;
  Callback<Slot&, Carriable*> onRemove;
  bool playAnimalAnimations = true;
  bool showAnimalShadow = false;
  int sortingOrder = 10;
  bool flipToLeft = true;
  // Managed by the food dispenser only: the packet in this place has finished dropping.
  bool readyToBeTaken = false;

 private:
  Ref<Carriable> contained;
};

}  // namespace pawlish
