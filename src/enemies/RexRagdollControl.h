// A small enemy with a ragdoll: at the death its animated body gives way to a ragdoll at the
// same pose, hidden 10 s later; 15 s after the death the spawner's earliest-created hidden enemy
// comes back whole at a random spawn point. The enemy's root has two children: the animated body
// (carrying this component) first, the ragdoll second.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class RexRagdollControl : public eng::Behaviour {
  ENG_COMPONENT(RexRagdollControl)

 public:
  static constexpr float kHealthDivisor = 30.0f;
  static constexpr float kMakeOffSeconds = 10.0f;
  static constexpr float kRespawnSeconds = 15.0f;

  // The first one becomes the instance. Later ones live too: a pool holds many ragdoll enemies.
  void Awake() override;
  void OnDestroy() override;

  void Death();
  // Swaps the body for the ragdoll, then the death sound.
  void dieSound();
  // Hides the body and the enemy's root (with the ragdoll), which frees it for a respawn.
  void makeoff();
  void respwan();

  // A new life for this enemy's bar: full and shown.
  void ResetBar();

  // The first live ragdoll enemy, or null.
  static RexRagdollControl* instance();

  eng::Ref<eng::GameObject> HPbar;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::GameObject> Ragdoll;

 private:
  static eng::Ref<RexRagdollControl> instance_;
};
