#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

class Image;
class Node;
class Text;

// One booster slot of the level start popup.  Switching it on takes one from the stock at once;
// switching it off, or leaving the popup any other way than starting, gives it back.
class BoosterView : public Component {
 public:
  void OnEnable() override { UpdateView(); }

  void BoosterSwitch();
  void AddBooster();
  void Activate();
  void Deactivate();
  // Switched off without giving anything back: the level took it, or the popup starts afresh.
  void Clear();
  void CancelBoosterActivation();
  void UpdateView();
  int BoosterCount() const;
  bool Activated() const { return activated; }
  bool Locked() const { return locked; }

  Callback<BoosterType> onBoosterAdd;
  Callback<> onActivated;
  BoosterType boosterType = BoosterType::CHARGE_UP;
  SoundKey activationSound = SoundKey::ChargeUpActivation;
  std::string defaultIcon;
  std::string lockedIcon = "art/icons/lock.svg";
  std::string inactiveBackground = "art/ui/panel.svg";
  std::string activeBackground = "art/ui/panel_active.svg";
  Ref<Image> boosterBackgroundView;
  Ref<Image> boosterIcon;
  Ref<Text> counterTextView;
  Ref<Node> plusButtonView;
  Ref<Node> countView;
  Ref<Node> checkView;
  Ref<Node> lockImage;
  std::vector<Ref<Node>> unlockedDecorations;

 private:
  void GiveBack();

  bool activated = false;
  bool locked = false;
};

}  // namespace pawlish
