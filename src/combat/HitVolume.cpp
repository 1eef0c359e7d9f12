#include "combat/HitVolume.h"

#include <optional>

#include <glm/geometric.hpp>

#include "combat/attacks.h"
#include "core/Constants.h"
#include "platform/GameObject.h"
#include "platform/ai/NpcAi.h"
#include "platform/fx/HitFeedback.h"
#include "platform/physics/CharacterController.h"

namespace hit_volume {

namespace {

// On the enemy's surface facing the volume, at its middle's height.
eng::HitReport Report(eng::GameObject& enemy, const eng::Transform& volume) {
  eng::HitReport r;
  glm::vec3 centre = enemy.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  float radius = 0.5f;
  if (auto* body = enemy.GetComponent<eng::CharacterController>()) {
    centre = enemy.transform().position() + body->center;
    radius = body->radius;
  }
  r.from = volume.position();
  glm::vec3 towards = r.from - centre;
  towards.y = 0.0f;
  const float len = glm::length(towards);
  r.point = len > 1e-4f ? centre + towards / len * (radius * 0.9f) : centre;
  r.target = &enemy;
  if (attacks* a = attacks::instance()) r.attacker = a->Palyer.Get();
  return r;
}

}  // namespace

void DealDamage(eng::NpcAi& ai, float amount) {
  ai.Damage(amount, eng::AiTargetType::Player, nullptr, kRagdollForce, false);
}

bool Damage(eng::GameObject& enemy, float amount, const Blow& blow, const eng::Transform& volume) {
  eng::NpcAi* ai = enemy.GetComponent<eng::NpcAi>();
  if (!ai) return false;
  const bool wasDead = ai->isDead();
  // Taken before the damage: a damage handler may switch the enemy off or destroy it.
  eng::HitReport report = Report(enemy, volume);
  DealDamage(*ai, amount);
  eng::HitFeedback* feedback = eng::HitFeedback::instance();
  if (!feedback || wasDead) return true;
  report.amount = amount;
  report.hold = blow.hold;
  report.heavy = blow.heavy;
  // The enemy may be gone by now; a destroyed one is neither held nor flashed.
  if (!report.target->activeInHierarchy()) report.target = nullptr;
  feedback->shakeScale = Constants::CameraShake();
  feedback->Land(report);
  return true;
}

void Hurt() {
  if (eng::HitFeedback* feedback = eng::HitFeedback::instance()) {
    feedback->shakeScale = Constants::CameraShake();
    feedback->Hurt(hurtShake);
  }
}

}  // namespace hit_volume
