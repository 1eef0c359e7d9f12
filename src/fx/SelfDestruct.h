// Destroys its object a fixed time after the object starts: for one-off effects that are not
// pooled. The timer keeps running while the object is switched off.
#pragma once

#include "platform/Behaviour.h"

class SelfDestruct : public eng::Behaviour {
  ENG_COMPONENT(SelfDestruct)

 public:
  // Schedules Expire unless selfdestruct_in is 0.
  void Start() override;

  // Timer target: destroys the own object (at the end of the frame).
  void Expire();

  float selfdestruct_in = 4.0f;  // seconds from start; 0 means never
};
