// What the back key does on a screen when no panel of it is open: the main menu asks before
// quitting, a level opens its pause panel. The navigator runs the newest active one.
#pragma once

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace eng {

class BackAction final : public UIBehaviour {
  ENG_COMPONENT(BackAction)
 public:
  UIEvent<> onBack;
  // Also run by the pad's Start button (in a level B is an attack, so Start opens the pause).
  bool onPadStart = false;
};

}  // namespace eng
