// Makes the jump attack's hit volume live around the landing: the jump clip's key frames call
// these on the player's object, since the combat controller does not switch that volume.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class JumpAttackWindow : public eng::Behaviour {
  ENG_COMPONENT(JumpAttackWindow)

 public:
  // Key-frame events: enable and disable the sphere collider of `volume`.
  void JumpVolumeOn();
  void JumpVolumeOff();

  eng::Ref<eng::GameObject> volume;  // the object with the sphere collider and JumpAttack
};
