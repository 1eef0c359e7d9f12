// The beam's hit volume: big enemies take the beam damage on every entry; a small enemy is
// damaged and pushed back, and while that push runs (2 s) the beam ignores small enemies.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

class laserattack : public eng::Behaviour {
  ENG_COMPONENT(laserattack)

 public:
  void OnTriggerEnter(eng::Collider& other) override;

  // Pushes the small enemy straight back from where it faces and ends the push 2 s later.
  void ApplyForce();
  // End of a push: the enemy is kinematic again and the beam may hit small enemies again.
  void Stay();

  bool pushing() const { return !dam; }

 private:
  eng::Ref<eng::Rigidbody> enemy;  // the small enemy being pushed
  float force = 5.0f;              // impulse of the push
  bool dam = true;                 // the beam may hit a small enemy
};
