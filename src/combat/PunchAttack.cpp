/*
 * Turns a collider entering the punch volume into damage, vibration and a visible impact, once its
 * tag and AI have been checked.
 */
#include "combat/PunchAttack.h"

#include "combat/HitVolume.h"
#include "combat/attacks.h"
#include "core/Haptics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ai/NpcAi.h"
#include "platform/physics/Collider.h"

void PunchAttack::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject& enemy = other.gameObject();
  // Big and small enemies take the punch alike.
  if (!enemy.CompareTag(hit_volume::kBigEnemyTag) && !enemy.CompareTag(hit_volume::kSmallEnemyTag))
    return;
  if (!enemy.GetComponent<eng::NpcAi>()) return;
  eng::Log::Info("punch call dam");
  hit_volume::Damage(enemy, attacks::PunchDamVal, hit_volume::punchBlow, transform());
  // From here on the enemy is not touched, as its damage reaction may have destroyed it.
  Haptics::Vibrate();
  eng::SetActive(Puncheffect, true);
}

ENG_NO_OPS(PunchAttack)
