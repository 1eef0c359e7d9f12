// The jump attack's hit volume, live around the landing: big enemies take the jump damage,
// small ones are also launched into the air as free physical bodies.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace eng

class JumpAttack : public eng::Behaviour {
  ENG_COMPONENT(JumpAttack)

 public:
  void OnTriggerEnter(eng::Collider& other) override;

  // Available for binding in the scene; nothing in the game calls it. Blasts the last small
  // enemy hit once per collider near the volume.
  void ApplyForce();
  // Timer target of ApplyForce; does nothing.
  void Stay() {}

  eng::Ref<eng::GameObject> palyer;  // the controller's Palyer at each small-enemy hit; unread

  // The launch of a small enemy.
  static constexpr float kLaunchForce = 3000.0f;
  static constexpr float kLaunchRadius = 60.0f;   // metres
  static constexpr float kLaunchUpwards = 10.0f;  // metres

 private:
  eng::Ref<eng::Rigidbody> enemy;       // the last small enemy hit
  float force = 7.0f;                   // unread
  std::vector<eng::Collider*> nearby_;  // ApplyForce's query storage, reused
};
