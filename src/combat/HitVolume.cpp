#include "combat/HitVolume.h"

#include <optional>

#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"

namespace hit_volume {

bool Damage(eng::GameObject& enemy, float amount) {
  eng::NpcAi* ai = enemy.GetComponent<eng::NpcAi>();
  if (!ai) return false;
  ai->Damage(amount, eng::AiTargetType::Player, nullptr, kRagdollForce, false);
  return true;
}

}  // namespace hit_volume
