/*
 * Takes the enemies that enter the flames, sorts them by tag and passes the shared fire damage to
 * hit_volume::Damage.
 */
#include "combat/fireAttack.h"

#include "combat/HitVolume.h"
#include "combat/attacks.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/Collider.h"

void fireAttack::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& target = other.gameObject();
  // Without an NpcAi the object is left alone, whatever its tag says.
  if (!target.GetComponent<eng::NpcAi>()) return;
  if (target.CompareTag(hit_volume::kBigEnemyTag)) {
    eng::Log::Info("fire attack");
    hit_volume::Damage(target, attacks::FireDamVal, hit_volume::fireBlow, transform());
  } else if (target.CompareTag(hit_volume::kSmallEnemyTag)) {
    fromfire = true;
    hit_volume::Damage(target, attacks::FireDamVal, hit_volume::fireBlow, transform());
  }
}

ENG_NO_OPS(fireAttack)
