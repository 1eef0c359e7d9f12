// Receiver of the jump button's cooldown animation: its last key frame ends the jump attack's
// cooldown on the combat controller. Sits on the object of that animation's animator.
#pragma once

#include "platform/Behaviour.h"

class intereact : public eng::Behaviour {
  ENG_COMPONENT(intereact)

 public:
  // Key-frame event: sets allowToplayJumpAni of the live controller.
  void jumpInteract();
};
