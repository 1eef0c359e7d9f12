// Aim assist: an attack started with an enemy in front (inside the cone about the monster's
// facing and within the attack's reach) turns the monster onto the nearest such enemy over the
// attack's first frames. A locked target goes first; the lock turns onto it itself.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class NpcAi;
}  // namespace eng

class AimAssist : public eng::Behaviour {
  ENG_COMPONENT(AimAssist)

 public:
  // The attacks, as indices of `reach`.
  enum Attack { kPunch = 0, kJumpAttack = 1, kFire = 2, kBeam = 3 };

  // Carries a started turn on.
  void Update() override;

  // An attack starts: picks its enemy and begins the turn. False, and nothing turns, when the
  // player's switch is off, no enemy stands in the cone within reach, or the locked one was
  // picked (the lock turns the monster then).
  bool Begin(Attack attack);

  // The enemy an attack from `from`, facing `forward` (flat), would aim at: `locked` when it is
  // live inside the cone and reach, else the nearest live enemy there, else null. The reach is
  // measured to the enemy's body, not its middle.
  static eng::GameObject* Pick(const glm::vec3& from, const glm::vec3& forward, float reach,
                               float coneDegrees, eng::GameObject* locked);

  std::array<float, 4> reach{3.0f, 4.0f, 5.0f, 14.0f};  // metres, by Attack
  float coneDegrees = 60.0f;  // the most an enemy may lie off the facing, each side
  float turnSeconds = 0.12f;  // the turn is done within this much of the attack

  eng::GameObject* target() const { return target_.Get(); }

 private:
  eng::Ref<eng::GameObject> target_;
  float left_ = 0.0f;  // seconds of the turn left
};
