#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace pawlish {

// Base of every screen and popup the screen manager stacks.  The node's name is the popup's
// class name: the stack log and the driver read it.
class PopUp : public Component {
 public:
  // What the shared currency counter shows while this popup is on top.
  bool currencyCounterActive = false;
  bool showPlusButtons = false;
  bool showHardCurrency = true;
  bool showSoftCurrency = true;

  virtual void Show() { GetNode().SetActive(true); }
  virtual void Close() { GetNode().SetActive(false); }
};

}  // namespace pawlish
