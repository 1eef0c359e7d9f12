/*
 * Applies the beam's hits and runs the push as a small cycle: a hit on a small enemy closes dam,
 * ApplyForce starts the push, and Stay, invoked later, opens dam again. Big enemies bypass that
 * cycle.
 */
#include "combat/laserattack.h"

#include "combat/HitVolume.h"
#include "combat/attacks.h"
#include "combat/fireAttack.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void laserattack::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& target = other.gameObject();
  if (target.CompareTag(hit_volume::kBigEnemyTag)) {
    hit_volume::Damage(target, attacks::laserDamVal, hit_volume::beamBlow, transform());
    return;
  }
  if (!target.CompareTag(hit_volume::kSmallEnemyTag) || !dam) return;
  eng::Rigidbody* body = target.GetComponent<eng::Rigidbody>();
  if (!body || !target.GetComponent<eng::NpcAi>()) return;
  fireAttack::fromfire = false;
  hit_volume::Damage(target, attacks::laserDamVal, hit_volume::beamBlow, transform());
  enemy = body;
  // Must close before ApplyForce, which opens it again when the enemy is already gone.
  dam = false;
  ApplyForce();
}

void laserattack::ApplyForce() {
  eng::Rigidbody* body = enemy.Get();
  if (!body) {
    // The enemy went before the push could start; the beam must not stay blind to small ones.
    dam = true;
    return;
  }
  // A kinematic body ignores impulses, so this comes before AddForce.
  body->isKinematic = false;
  body->AddForce(-body->transform().forward() * force, eng::ForceMode::Impulse);
  Invoke("Stay", 2.0f);
  eng::Log::Info("name" + body->gameObject().name());
  eng::Log::Info("call");
}

void laserattack::Stay() {
  // The enemy may be gone by the time this runs; dam opens either way.
  if (eng::Rigidbody* body = enemy.Get()) body->isKinematic = true;
  dam = true;
}

const eng::OpTable& laserattack::Ops() const {
  static const eng::OpTable table{
      eng::Op<&laserattack::ApplyForce>("ApplyForce"),
      eng::Op<&laserattack::Stay>("Stay"),
  };
  return table;
}
