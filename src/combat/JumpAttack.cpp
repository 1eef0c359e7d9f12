/*
 * Applies the jump's damage to what enters the volume, choosing the reaction by tag. A big enemy
 * only takes the damage; a small one needs a rigid body as well as an AI, and is remembered,
 * damaged, then thrown. ApplyForce later acts on that remembered body.
 */
#include "combat/JumpAttack.h"

#include "combat/HitVolume.h"
#include "combat/attacks.h"
#include "combat/fireAttack.h"
#include "core/Haptics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

void JumpAttack::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& target = other.gameObject();
  if (target.CompareTag(hit_volume::kBigEnemyTag)) {
    // Checked before the log and the vibration, so a tagged object without an AI gives no sign of
    // a hit.
    if (!target.GetComponent<eng::NpcAi>()) return;
    eng::Log::Info("jump call dam");
    Haptics::Vibrate();
    hit_volume::Damage(target, attacks::JumpDamVal, hit_volume::jumpBlow, transform());
    return;
  }
  if (!target.CompareTag(hit_volume::kSmallEnemyTag)) return;
  eng::Rigidbody* body = target.GetComponent<eng::Rigidbody>();
  if (!body || !target.GetComponent<eng::NpcAi>()) return;
  if (attacks* a = attacks::instance()) palyer = a->Palyer;
  fireAttack::fromfire = false;
  // Held as a reference across the damage call, because the raw pointer could dangle afterwards.
  enemy = body;
  hit_volume::Damage(target, attacks::JumpDamVal, hit_volume::jumpBlow, transform());
  // The damage reaction may have switched the enemy off or destroyed it.
  body = enemy.Get();
  if (!body) return;
  if (auto* box = body->gameObject().GetComponent<eng::BoxCollider>()) box->SetEnabled(true);
  // Must come before the force: a kinematic body does not respond to forces.
  body->isKinematic = false;
  body->AddExplosionForce(kLaunchForce, transform().position(), kLaunchRadius, kLaunchUpwards,
                          eng::ForceMode::Force);
  body->useGravity = true;
}

void JumpAttack::ApplyForce() {
  eng::Rigidbody* body = enemy.Get();
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  const glm::vec3 at = transform().position();
  eng::Physics::OverlapSphere(at, 50.0f, nearby_);
  // The colliders serve only as a count: three found mean three impulses of 60 on the same body.
  for (size_t i = 0; i < nearby_.size(); ++i) {
    eng::Log::Info("dhmaka");
    body->AddExplosionForce(60.0f, at, 40.0f, 15.0f, eng::ForceMode::Impulse);
  }
  Invoke("Stay", 4.0f);
  eng::Log::Info("name" + body->gameObject().name());
}

const eng::OpTable& JumpAttack::Ops() const {
  static const eng::OpTable table{
      eng::Op<&JumpAttack::ApplyForce>("ApplyForce"),
      eng::Op<&JumpAttack::Stay>("Stay"),
  };
  return table;
}
