/*
 * Carries out a player's touches by calling the handlers of the touched game objects directly.
 * Every tap first resolves its target and throws if there is none, then asks whether the UI blocks
 * input, and only then acts. Because of that order a wrong target throws even while input is
 * blocked, and false always means a swallowed touch.
 */
#include "apps/driver/PlayerTaps.h"

#include <string>

#include "apps/driver/CommandArgs.h"
#include "game/app/MainScene.h"
#include "game/core/EnumTable.h"
#include "game/floor/AssistantController.h"
#include "game/floor/InventoryController.h"
#include "game/level/LevelManager.h"
#include "game/ui/PowerupView.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/level/VisitorController.h"
#include "game/ui/UIManager.h"

namespace pawlish {

// An empty slot throws just like an index out of range, so callers get a usable reference. With
// three filled counters, 0 to 2 pass and 3 or -1 throws.
ReceptionCounterNode& PlayerTaps::Counter(int counter) const {
  const auto& counters = scene_.Reception().receptionCounters;
  if (counter < 0 || counter >= static_cast<int>(counters.size()) || !counters[counter])
    throw CommandError("no reception counter " + std::to_string(counter) + " (the salon has " +
                       std::to_string(counters.size()) + ")");
  return *counters[counter];
}

// A scene without a UI has nothing that blocks, so its touches go through.
bool PlayerTaps::Blocked() const { return scene_.ui && scene_.ui->InputBlocked(); }

bool PlayerTaps::TapStation(InteractableTag tag, int counter) {
  // The counter index matters for RECEPTION alone; other stations are found by their tag.
  InteractableNode* station = tag == InteractableTag::RECEPTION ? &Counter(counter)
                                                                 : scene_.Level().GetInteractableNodeWithTag(tag);
  const std::string name = ToString(tag);
  if (!station) throw CommandError("the salon has no station " + name);
  if (!station->GetNode().ActiveInHierarchy()) throw CommandError("station " + name + " is not in use in this salon");
  if (Blocked()) return false;
  station->OnTap();
  return true;
}

bool PlayerTaps::TapVisitor(int counter) {
  VisitorController* visitor = Counter(counter).Visitor();
  if (!visitor) throw CommandError("no visitor at counter " + std::to_string(counter));
  if (Blocked()) return false;
  visitor->OrderTap();
  return true;
}

bool PlayerTaps::TouchCoins(int counter) {
  ReceptionCounterNode& node = Counter(counter);
  if (Blocked()) return false;
  node.TakeCoin();
  return true;
}

bool PlayerTaps::Discard(int hand) {
  InventoryController* hands = scene_.Assistant().inventory.Get();
  // The range check covers the hand's index, not its contents: an empty hand is passed on to
  // DropItem.
  if (!hands || hand < 0 || hand >= static_cast<int>(hands->slots.size()))
    throw CommandError("no hand " + std::to_string(hand));
  if (Blocked()) return false;
  hands->DropItem(hand);
  return true;
}

bool PlayerTaps::Powerup() {
  PowerupView* button = scene_.ui ? scene_.ui->powerupView.Get() : nullptr;
  if (!button) throw CommandError("the HUD has no power-up button");
  if (Blocked()) return false;
  button->ActivatePowerup();
  return true;
}

}  // namespace pawlish
