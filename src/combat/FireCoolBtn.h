// Receiver of the fire button's cooldown animation: its last key frame ends the fire breath's
// cooldown on the combat controller. Sits on the object of that animation's animator.
#pragma once

#include "platform/Behaviour.h"

class FireCoolBtn : public eng::Behaviour {
  ENG_COMPONENT(FireCoolBtn)

 public:
  // Key-frame event: sets allowToplayFireAni of the live controller.
  void allowToplayAnimation();
};
