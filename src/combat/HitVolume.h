// What the four attack hit volumes share: the tag tests on the object that entered, the damage
// call on its enemy AI with the player named as the source, and the feedback of a landed hit.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
class NpcAi;
class Transform;
}  // namespace eng

namespace hit_volume {

inline constexpr std::string_view kBigEnemyTag = "EnemyAi";
inline constexpr std::string_view kSmallEnemyTag = "SmallAI";
inline constexpr int kRagdollForce = 100;

// How a landed hit of one attack is felt.
struct Blow {
  float hold = 0.0f;   // seconds both fighters hold still (hit-stop)
  bool heavy = false;  // shakes the camera and shows a bigger number
};
// Each attack's, from the content (data/combat.json) when the player is built.
inline Blow punchBlow{0.04f, false};
inline Blow jumpBlow{0.09f, true};
inline Blow beamBlow{0.0f, false};
inline Blow fireBlow{0.0f, false};
inline float hurtShake = 0.6f;  // camera shake (0..1) when the player is hit

// The damage call of every player's hit: `amount` to `ai` with the player named as the source,
// no attacker object, the ragdoll push and no critical hit.
void DealDamage(eng::NpcAi& ai, float amount);

// Deals `amount` to the AI on `enemy`, from the hit volume at `volume`, and shows the hit
// (hold, flash, number, sparks, shake) when a feedback is in the scene; false (nothing done)
// when the enemy carries no AI.
bool Damage(eng::GameObject& enemy, float amount, const Blow& blow, const eng::Transform& volume);

// The camera shake of a hit the player took, at the player's shake setting.
void Hurt();

}  // namespace hit_volume
